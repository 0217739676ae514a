// Every scene of the game on every screen shape it is laid out for, resized while it runs: in
// each state a player meets, nothing off the screen, no widget over another, each one large
// enough to touch and reachable by a touch (tests/support/LayoutCheck.h).

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "tests/level/SavedGame.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Registration.h"

namespace {

using game::PlayerData;

// A state of a scene: reached by pressing these (by path), then running some frames; checked
// with the widgets of `top` (empty: the whole screen) as the ones a touch must reach.
struct Step {
    std::vector<std::string> press;
    int frames = 1;
    std::string top = {};
};

struct Case {
    std::string name;
    std::string scene;
    std::optional<PlayerData> save;
    std::vector<Step> steps;
};

// lives, planet, planetsUnlocked, station, coins, jet, jetsOwned, jetsUnlocked
const Case kCases[] = {
    {"Loading", "Loading", std::nullopt, {{{}, 10}}},
    // A game under way on planet 1: every kind of planet entry (played, current, locked, the
    // one still to come), browsed from the first.
    {"Levels",
     "Levels",
     PlayerData{3, 1, 2, 1, 0, 0, 0, 0},
     {{{}, 10},
      {{"Canvas/Previous"}},
      {{"Canvas/Next"}},
      {{"Canvas/Next"}},
      {{"Canvas/Next"}},
      {{"Canvas/Next", "Canvas/Next", "Canvas/Next"}}}},
    // The selector's back with no planet to go back to puts up its notice.
    {"LevelsNotice", "Levels", std::nullopt, {{{"Canvas/Back"}, 2}}},
    // Every kind of hangar entry, and the notice when the coins do not reach.
    {"Jets",
     "Jets",
     PlayerData{3, 0, 0, 0, 100, 1, 1, 2},
     {{{}, 10},
      {{"Canvas/Next"}},
      {{"Canvas/Next"}},
      {{"Canvas/Next"}},
      {{"Canvas/Previous", "Canvas/Buy"}, 2, "Canvas/NoCoins"}}},
    {"ProvingGround", "ProvingGround", std::nullopt, {{{}, 240}}},
    // Every panel, over the demo's own buttons.
    {"MainMenu",
     "PanelsDemo",
     std::nullopt,
     {{{"Canvas/Demo/MainMenu"}, 100, "Canvas/MainMenu"}, {{"Canvas/MainMenu/Video"}, 60, "VideoOffer"}}},
    {"Settings",
     "PanelsDemo",
     std::nullopt,
     {{{"Canvas/Demo/Settings"}, 12, "Canvas/SettingsMenu"},
      {{"Canvas/SettingsMenu/Quality"}, 2, "Canvas/SettingsMenu"}}},  // its list open
    {"Pause", "PanelsDemo", std::nullopt, {{{"Canvas/Demo/Pause"}, 12, "Canvas/PauseMenu"}}},
    {"Exit", "PanelsDemo", std::nullopt, {{{"Canvas/Demo/Exit"}, 12, "Canvas/ExitMenu"}}},
    {"Hint", "PanelsDemo", std::nullopt, {{{"Canvas/Demo/Hint"}, 12, "Canvas/JumpHint"}}},
    {"TimeHint", "PanelsDemo", std::nullopt, {{{"Canvas/Demo/TimeHint"}, 12, "Canvas/TimeHint"}}},
    {"StationComplete",
     "PanelsDemo",
     std::nullopt,
     {{{"Canvas/Demo/StationComplete"}, 120, "Canvas/StationComplete"},
      {{"Canvas/StationComplete/Video"}, 60, "VideoOffer"}}},
    {"PlanetComplete",
     "PanelsDemo",
     std::nullopt,
     {{{"Canvas/Demo/PlanetComplete"}, 120, "Canvas/PlanetComplete"}}},
    {"Retry", "PanelsDemo", std::nullopt, {{{"Canvas/Demo/Retry"}, 12, "Canvas/RetryPanel"}}},
    {"GameOver",
     "PanelsDemo",
     std::nullopt,
     {{{"Canvas/Demo/GameOver"}, 12, "Canvas/GameOverPanel"},
      {{"Canvas/GameOverPanel/RetryCoins"}, 12, "Canvas/GameOverPanel/NoCoins"}}},
    {"ResetConfirmation",
     "PanelsDemo",
     std::nullopt,
     {{{"Canvas/Demo/GameOverWithCoins"}, 12, "Canvas/GameOverPanel"},
      {{"Canvas/GameOverPanel/Restart"}, 12, "Canvas/GameOverPanel/ResetConfirmation"}}},
    {"FreeFlight", "FreeFlight", std::nullopt, {{{}, 30}}},
};

class SceneLayout : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        test::RegisterAllComponents();
        test::RegisterStandInArt();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
    }
    void TearDown() override {
        world.reset();
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(1.0f / 60);
    }

    engine::KeepScreenSize keepScreen;
    engine::LogCapture log;
    test::SavedGame save;
    std::unique_ptr<engine::World> world;
};

TEST_P(SceneLayout, FitsEveryScreenInEveryState) {
    const Case& c = GetParam();
    if (c.save) save.Write(*c.save);
    engine::Screen::SetSize(1280, 720);
    world = std::make_unique<engine::World>();
    world->LoadSceneNow(c.scene);
    for (std::size_t s = 0; s < c.steps.size(); ++s) {
        const Step& step = c.steps[s];
        SCOPED_TRACE("step " + std::to_string(s));
        for (const std::string& path : step.press) {
            std::string error;
            ASSERT_TRUE(engine::PointerAction(*world, path, "click", &error)) << error;
            Frames(1);
        }
        Frames(step.frames);
        const engine::Object* top = nullptr;
        if (!step.top.empty()) {
            top = engine::FindByPath(*world, step.top);
            ASSERT_TRUE(top && top->activeInHierarchy()) << step.top;
        }
        // The window resized between two frames, to every shape in turn.
        for (test::ScreenSize size : test::kScreens) {
            engine::Screen::SetSize(size.width, size.height);
            // The pointer at rest mid-screen, so that a mark drawn at it (a crosshair) is on it.
            world->input().SetPointerPosition({size.width / 2.0f, size.height / 2.0f});
            Frames(1);
            for (const std::string& p : test::LayoutProblems(*world, top))
                ADD_FAILURE() << test::Name(size) << ": " << p;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneLayout, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
