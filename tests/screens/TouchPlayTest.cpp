// The first planet played by touch alone, from a fresh game's main menu through a station to the
// next station's hint, by a script of nothing but presses, releases and clicks of interface
// paths. Each screen met on the way is checked as laid out on every screen shape
// (tests/support/LayoutCheck.h), without a frame run for it, so the play itself is untouched.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "tests/level/SavedGame.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Registration.h"

namespace {

using Kind = engine::ScriptAction::Kind;

std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A screen of the play: checked once, the first frame its path is active (and the path `after`
// has been and gone); the widgets of top (empty: the whole screen) are the ones a touch must
// reach.
struct Checkpoint {
    std::string path, top = {}, after = {};
    bool seen = false;
};

class TouchPlay : public ::testing::Test {
protected:
    void SetUp() override {
        test::RegisterAllComponents();
        test::RegisterStandInArt();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        engine::Random::Seed(1);
        engine::Screen::SetSize(1280, 720);
    }
    void TearDown() override {
        world.reset();
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
    }

    void CheckLayout(const Checkpoint& c) {
        const engine::Object* top = c.top.empty() ? nullptr : engine::FindByPath(*world, c.top);
        for (test::ScreenSize size : test::kScreens) {
            engine::Screen::SetSize(size.width, size.height);
            for (const std::string& p : test::LayoutProblems(*world, top))
                ADD_FAILURE() << c.path << " at " << test::Name(size) << ": " << p;
        }
        engine::Screen::SetSize(1280, 720);
    }

    engine::KeepScreenSize keepScreen;
    engine::LogCapture log;
    test::SavedGame save;
    std::unique_ptr<engine::World> world;
};

TEST_F(TouchPlay, TheFirstStationIsPlayedByTouchAloneFromTheMainMenuToTheNextStation) {
    engine::InputScript script;
    engine::DriveInterface(script);
    std::string error;
    ASSERT_TRUE(script.Parse(Read(STARLANE_TOUCH_SCRIPT), &error)) << error;
    for (const engine::ScriptAction& a : script.actions()) {
        const bool touch = a.kind == Kind::Press || a.kind == Kind::Release || a.kind == Kind::Click;
        EXPECT_TRUE(touch || a.IsWait()) << "line " << a.line << " is neither a touch nor a wait";
    }

    std::vector<Checkpoint> checkpoints = {
        {"Canvas/MainMenu/Play", "Canvas/MainMenu"},
        {"Canvas/SettingsMenu", "Canvas/SettingsMenu"},
        {"Canvas/ArrowsHint/Start", "Canvas/ArrowsHint"},
        {"Canvas/PauseMenu", "Canvas/PauseMenu"},
        // In flight, the hint gone: the display and the on-screen controls.
        {"Canvas/HUD/Metrics", "", "Canvas/PauseMenu"},
        {"Canvas/StationComplete/Continue", "Canvas/StationComplete"},
        // The next station, without a hint, in flight at once.
        {"Canvas/HUD/Metrics", "", "Canvas/StationComplete/Continue"},
    };
    world = std::make_unique<engine::World>();
    world->LoadSceneNow("Planet_1");
    constexpr long kLimit = 60 * 120;
    long frame = 0;
    for (; frame < kLimit; ++frame) {
        ASSERT_TRUE(script.Apply(*world, frame, &error)) << error;
        world->Frame(1.0f / 60);
        auto active = [&](const std::string& path) {
            const engine::Object* o = engine::FindByPath(*world, path);
            return o && o->activeInHierarchy();
        };
        auto seen = [&](const std::string& path) {
            for (const Checkpoint& c : checkpoints)
                if (c.path == path) return c.seen;
            return false;
        };
        for (Checkpoint& c : checkpoints) {
            if (c.seen || !active(c.path) || (!c.after.empty() && (!seen(c.after) || active(c.after))))
                continue;
            c.seen = true;
            CheckLayout(c);
        }
        if (checkpoints.back().seen) break;
    }
    EXPECT_TRUE(script.Finish(*world, frame + 1, &error)) << error;
    for (const Checkpoint& c : checkpoints) EXPECT_TRUE(c.seen) << c.path << " never showed";
    EXPECT_TRUE(log.Contains("Start Ship()"));
}

}  // namespace
