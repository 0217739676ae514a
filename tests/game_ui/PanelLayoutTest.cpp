// Every panel laid out on a laptop screen (1280x720) and a phone held sideways (2400x1080): all
// of it on the screen, no two of its controls overlapping, and no text smaller than 14 pixels.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Selectable.h"
#include "tests/game_ui/PanelWorld.h"

namespace {

struct Size {
    int width, height;
};

// Runs each test once per screen size, opening the panels with the buttons of a demo scene and
// measuring what is laid out and drawn.
class PanelLayout : public test::PanelWorld, public ::testing::WithParamInterface<Size> {
protected:
    PanelLayout() {
        test::RegisterStandInArt();
        // The size is set before the scene loads, so the scene is laid out for this screen from
        // its first frame.
        engine::Screen::SetSize(GetParam().width, GetParam().height);
        world.LoadSceneNow("PanelsDemo");
        Frames(1);
    }
    // Opens a panel through the demo and returns the paths of the roots to check.
    void Press(const std::string& demoButton) {
        Click("Canvas/Demo/" + demoButton);
        Frames(1);
    }
    // Looks only at the active objects under the given root. Controls of a panel lying beneath a
    // notice therefore do not count as overlapping the notice's own.
    void CheckSubtree(const std::string& rootPath) {
        SCOPED_TRACE(rootPath);
        engine::Object* root = engine::FindByPath(world, rootPath);
        ASSERT_TRUE(root && root->activeInHierarchy());
        engine::Rect screen{0, 0, static_cast<float>(GetParam().width),
                            static_cast<float>(GetParam().height)};
        std::vector<std::pair<std::string, engine::Rect>> controls;
        Walk(*root, [&](engine::Object& o) {
            auto* rect = o.GetComponent<engine::UIRect>();
            if (!rect) return;
            engine::Rect r = rect->ScreenRect();
            // Half a pixel of slack for rounding: on a screen 1280 wide a right edge at 1280.5
            // still passes.
            EXPECT_TRUE(r.x >= screen.x - 0.5f && r.y >= screen.y - 0.5f &&
                        r.x + r.width <= screen.width + 0.5f && r.y + r.height <= screen.height + 0.5f)
                << o.path() << " lies off the screen";
            // Only controls are compared with each other, so a label may lie over its button; a
            // control nested inside another would count as an overlap.
            if (o.GetComponent<engine::Selectable>()) controls.push_back({o.path(), r});
        });
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const engine::Rect &a = controls[i].second, &b = controls[j].second;
                // Two rectangles are apart when one ends before the other begins on either axis.
                // Touching is allowed: one ending at x 100 and one starting there pass.
                bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                             b.y + b.height <= a.y;
                EXPECT_TRUE(apart) << controls[i].first << " overlaps " << controls[j].first;
            }
        // Font sizes come from the draw list, so they are the sizes really drawn. Empty texts,
        // items whose source object is gone and texts of other panels are skipped.
        for (const auto& item : world.GetSubsystem<engine::UiSystem>().drawList().items) {
            const auto* text = std::get_if<engine::UiTextItem>(&item.shape);
            engine::Object* from = item.source.get();
            if (!text || text->text.empty() || !from || !from->IsDescendantOf(root)) continue;
            EXPECT_GE(text->fontSize, 14) << from->path() << " \"" << text->text << "\"";
        }
    }

private:
    template <class F>
    static void Walk(engine::Object& o, F&& visit) {
        // An inactive object ends its branch, so its children are not visited even if they are
        // active themselves.
        if (!o.activeInHierarchy()) return;
        visit(o);
        for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), visit);
    }
};

TEST_P(PanelLayout, EveryPanelFitsTheScreenWithoutOverlapsAndReadably) {
    // The demo's button and the panel it opens can differ in name, as Settings and SettingsMenu
    // do, so each pair gives both.
    const std::pair<const char*, const char*> panels[] = {
        {"MainMenu", "Canvas/MainMenu"},
        {"Settings", "Canvas/SettingsMenu"},
        {"Pause", "Canvas/PauseMenu"},
        {"Exit", "Canvas/ExitMenu"},
        {"Hint", "Canvas/JumpHint"},
        {"TimeHint", "Canvas/TimeHint"},
        {"StationComplete", "Canvas/StationComplete"},
        {"PlanetComplete", "Canvas/PlanetComplete"},
        {"Retry", "Canvas/RetryPanel"},
        {"GameOver", "Canvas/GameOverPanel"},
    };
    for (auto [button, root] : panels) {
        Press(button);
        CheckSubtree(root);
        world.Destroy(world.FindPath(root));
        Frames(1);
    }
    // The notice and the confirmation over the game-over panel.
    Press("GameOver");
    Click("Canvas/GameOverPanel/RetryCoins");
    CheckSubtree("Canvas/GameOverPanel/NoCoins");
    // The notice must go first, so that the confirmation is checked without it.
    Click("Canvas/GameOverPanel/NoCoins/Close");
    Click("Canvas/GameOverPanel/Restart");
    CheckSubtree("Canvas/GameOverPanel/ResetConfirmation");
}

TEST_P(PanelLayout, TheVideoOfferFitsTheScreenToo) {
    Press("MainMenu");
    Frames(100);
    Click("Canvas/MainMenu/Video");
    Frames(40);  // the card has slid into its place
    // The offer is a root of its own, outside the Canvas.
    CheckSubtree("VideoOffer");
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelLayout, ::testing::Values(Size{1280, 720}, Size{2400, 1080}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Gives each size a readable test name, such as 1280x720, in place of
                             // an index. The sizes must differ, since test names have to be
                             // unique.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
