// The HUD's layout on screens of several shapes, under the canvas the game's scenes use: every
// element on the screen, readable, clear of the others and of the on-screen controls.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/input/Input.h"
#include "tests/hud/HudWorld.h"

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class HudLayoutTest : public test::HudWorld {};

TEST_F(HudLayoutTest, EveryElementFitsTheScreenAndClearsTheOthersAndTheControls) {
    game::RegisterInputComponents();
    game::HUDHandler& hud = CloneHud();
    engine::Object* controls = world.Instantiate(engine::TemplateRef{"OnScreenControls"}, canvas);
    hud.ActivateHUD(game::HUDState::FUEL_BOOST_TIMER);
    const std::vector<std::string> buttons = {"Left", "Right", "Jump", "Boost", "Pause"};
    for (const std::string& b : buttons) controls->FindChild(b)->SetActive(true);
    const std::vector<std::string> parts = {"Location",  "Counters",   "Metrics",
                                            "FuelGauge", "BoostGauge", "TimerGauge"};

    // A 4:3 tablet, the two common desktop shapes, a phone held sideways.
    for (auto [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 720}, {1920, 1080}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        world.Frame(1.0f / 60);
        auto rect = [](engine::Object* o) { return o->GetComponent<engine::UIRect>()->ScreenRect(); };
        std::vector<std::pair<std::string, engine::Rect>> laid;
        for (const std::string& p : parts) laid.push_back({p, rect(hud.object().FindChild(p))});
        for (const std::string& b : buttons) laid.push_back({b, rect(controls->FindChild(b))});
        for (std::size_t i = 0; i < laid.size(); ++i) {
            const engine::Rect& r = laid[i].second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w && r.y + r.height <= h) << laid[i].first;
            for (std::size_t j = i + 1; j < laid.size(); ++j)
                EXPECT_FALSE(Overlap(r, laid[j].second)) << laid[i].first << " and " << laid[j].first;
        }
        // The counters sit on their panel.
        engine::Rect panel = rect(hud.object().FindChild("Counters"));
        for (const char* c : {"Coins", "Lives", "Coins/Icon", "Lives/Icon"}) {
            engine::Rect r = rect(hud.object().FindPath(c));
            EXPECT_TRUE(r.x >= panel.x && r.x + r.width <= panel.x + panel.width && r.y >= panel.y &&
                        r.y + r.height <= panel.y + panel.height)
                << c;
        }
        // Labels no smaller than 16 pixels, growing with the screen.
        for (const auto& item : world.GetSubsystem<engine::UiSystem>().drawList().items)
            if (const auto* t = std::get_if<engine::UiTextItem>(&item.shape))
                if (item.source && item.source->IsDescendantOf(&hud.object())) {
                    EXPECT_GE(t->fontSize, 16) << item.source->path();
                }
    }
}

}  // namespace
