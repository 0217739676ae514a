// Every panel of the "PanelsDemo" scene in a real window under Xvfb: photographed, and checked
// where the same scene run in process lays out the panel's buttons and labels: each button shows
// its colour there, each label its ink. The photos stay in the build folder
// (artifacts/panel-*.png).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Photo.h"
#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "tests/support/RealContent.h"
#include "tests/support/Registration.h"
#include "tests/support/ScriptedFrames.h"

namespace {

namespace fs = std::filesystem;
using test::Distance;
using test::Photo;
using test::Pixel;

// One row of the table and the parameter of one test. The name goes into the photo's file name,
// the run's temporary folder and the test's name, so two rows must not share it.
struct Shot {
    std::string name;
    std::string script;                // PanelsDemo opened at frame 1, panels after
    long frame;                        // photographed after this frame
    std::vector<std::string> buttons;  // paths whose button colour and label must show
    std::vector<std::string> labels;   // paths whose text must show
};

// Keeps the test log readable: gtest would print the struct's bytes.
void PrintTo(const Shot& shot, std::ostream* out) { *out << shot.name; }

// A script holds one action a line, the frame first. The photo frame must come after the last
// click: "no-coins" opens its panel at frame 1, clicks inside it at frame 3 and is photographed at
// 12.
const Shot kShots[] = {
    {"main-menu",
     "1 click Canvas/Demo/MainMenu\n",
     12,
     {"Canvas/MainMenu/Play", "Canvas/MainMenu/Planets", "Canvas/MainMenu/Jets", "Canvas/MainMenu/Settings"},
     {"Canvas/MainMenu/Box/Title", "Canvas/MainMenu/Video/Label"}},
    {"settings",
     "1 click Canvas/Demo/Settings\n",
     12,
     {"Canvas/SettingsMenu/Back"},
     {"Canvas/SettingsMenu/Box/Title", "Canvas/SettingsMenu/Music/Label", "Canvas/SettingsMenu/Effects/Label",
      "Canvas/SettingsMenu/Quality/Caption"}},
    {"pause",
     "1 click Canvas/Demo/Pause\n",
     12,
     {"Canvas/PauseMenu/Resume", "Canvas/PauseMenu/Quit"},
     {"Canvas/PauseMenu/Box/Title"}},
    {"exit",
     "1 click Canvas/Demo/Exit\n",
     12,
     {"Canvas/ExitMenu/Yes", "Canvas/ExitMenu/No"},
     {"Canvas/ExitMenu/Box/Title", "Canvas/ExitMenu/Message"}},
    {"hint",
     "1 click Canvas/Demo/Hint\n",
     12,
     {"Canvas/JumpHint/Start"},
     {"Canvas/JumpHint/Box/Title", "Canvas/JumpHint/Message"}},
    {"time-hint",
     "1 click Canvas/Demo/TimeHint\n",
     12,
     {"Canvas/TimeHint/Start"},
     {"Canvas/TimeHint/Seconds", "Canvas/TimeHint/Seconds/Caption"}},
    {"station-complete",
     "1 click Canvas/Demo/StationComplete\n",
     120,
     {"Canvas/StationComplete/Continue", "Canvas/StationComplete/Video"},
     {"Canvas/StationComplete/Location", "Canvas/StationComplete/Distance", "Canvas/StationComplete/Coins"}},
    {"planet-complete",
     "1 click Canvas/Demo/PlanetComplete\n",
     12,
     {"Canvas/PlanetComplete/Continue"},
     {"Canvas/PlanetComplete/Box/Title", "Canvas/PlanetComplete/Location", "Canvas/PlanetComplete/Coins",
      "Canvas/PlanetComplete/Video/Label"}},
    {"retry",
     "1 click Canvas/Demo/Retry\n",
     12,
     {"Canvas/RetryPanel/Retry", "Canvas/RetryPanel/Quit"},
     {"Canvas/RetryPanel/Text"}},
    {"game-over",
     "1 click Canvas/Demo/GameOver\n",
     12,
     {"Canvas/GameOverPanel/RetryCoins", "Canvas/GameOverPanel/Video", "Canvas/GameOverPanel/Restart",
      "Canvas/GameOverPanel/Quit"},
     {"Canvas/GameOverPanel/Text", "Canvas/GameOverPanel/Coins"}},
    {"no-coins",
     "1 click Canvas/Demo/GameOver\n3 click Canvas/GameOverPanel/RetryCoins\n",
     12,
     {"Canvas/GameOverPanel/NoCoins/Close"},
     {"Canvas/GameOverPanel/NoCoins/Box/Title", "Canvas/GameOverPanel/NoCoins/Message"}},
    {"reset-confirmation",
     "1 click Canvas/Demo/GameOver\n3 click Canvas/GameOverPanel/Restart\n",
     12,
     {"Canvas/GameOverPanel/ResetConfirmation/Confirm", "Canvas/GameOverPanel/ResetConfirmation/Cancel"},
     {"Canvas/GameOverPanel/ResetConfirmation/Box/Title"}},
    {"video-offer",
     "1 click Canvas/Demo/MainMenu\n100 click Canvas/MainMenu/Video\n",
     160,
     {"VideoOffer/Skip"},
     {"VideoOffer/Countdown", "VideoOffer/Offers/Ringed/Title", "VideoOffer/Offers/Ringed/Body"}},
};

// The rect of path in photo rows (from the top), as the in-process layout puts it.
struct Area {
    // Half-open like the ranges of Photo::Count: x1 and y1 are the first column and row outside.
    int x0, y0, x1, y1;
};
// Screen rects are measured from the bottom, photo rows from the top, so y is flipped. Starts
// round up and ends round down, keeping only pixels wholly inside: with height 720, a rect at y
// 100.5 and 50 high spans 569.5 to 619.5, so rows 570 up to 619. An object that is not found fails
// the test and gives an empty area, in which Count finds nothing.
Area AreaOf(const engine::World& world, const std::string& path, int height) {
    engine::Object* o = engine::FindByPath(world, path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {0, 0, 0, 0};
    engine::Rect r = o->GetComponent<engine::UIRect>()->ScreenRect();
    return {static_cast<int>(std::ceil(r.x)), static_cast<int>(std::ceil(height - r.y - r.height)),
            static_cast<int>(r.x + r.width), static_cast<int>(height - r.y)};
}

class PanelScreens : public ::testing::TestWithParam<Shot> {
protected:
    // The skip returns from here, and the test body then does not run.
    void SetUp() override {
        if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        test::RegisterAllComponents();
        test::RegisterStandInArt();
        // The in-process layout must have the size of the photographed window, or its areas would
        // fall elsewhere in the photo.
        engine::Screen::SetSize(1280, 720);
        fs::create_directories(STARLANE_ARTIFACTS);
        dir = fs::path(STARLANE_TEST_TMP) / "panel-screens" / GetParam().name;
        // Clears what an earlier run left, so the script and the output read there belong to this
        // run.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The same frames as the photographed run, in process.
    void RunInProcess(const Shot& s) {
        // Scene, script and frame must match those in the test's Screenshot call; otherwise the
        // areas describe a different moment from the photo.
        world.LoadSceneNow("PanelsDemo");
        test::RunScriptedFrames(world, s.script, s.frame);
    }
    // Members are destroyed in reverse order: world goes first, while content still exists, and
    // keepScreen goes last.
    engine::KeepScreenSize keepScreen;
    test::RealContent content;
    fs::path dir;
    engine::World world;
};

TEST_P(PanelScreens, ShowsItsButtonsAndLabelsWhereTheLayoutPutsThem) {
    const Shot& s = GetParam();
    // The unnamed stream closes at the end of the statement, so the script is on disk before the
    // game starts.
    std::ofstream(dir / "shot.script") << s.script;
    fs::path png = fs::path(STARLANE_ARTIFACTS) / ("panel-" + s.name + ".png");
    int status = test::Screenshot("--scene PanelsDemo --script " + (dir / "shot.script").string(), png,
                                  s.frame, dir / "run.out");
    ASSERT_EQ(status, 0) << std::ifstream(dir / "run.out").rdbuf();
    Photo photo(png);
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.width(), 1280);
    RunInProcess(s);

    for (const std::string& path : s.buttons) {
        SCOPED_TRACE(path);
        engine::Object* o = engine::FindByPath(world, path);
        // The lines below dereference o, so a missing path has to end the test here.
        ASSERT_TRUE(o && o->activeInHierarchy());
        Area a = AreaOf(world, path, photo.height());
        engine::Colour face = o->GetComponent<engine::Image>()->drawColour();
        // A strip along the button's left edge, clear of its label, its icon and its rounded
        // corners.
        int y0 = a.y0 + (a.y1 - a.y0) / 4, y1 = a.y1 - (a.y1 - a.y0) / 4;
        // Six columns over the middle half of the height. A button on rows 100 to 180 gives rows
        // 120 to 160, a strip of 240 pixels, of which more than 192 must match.
        int strip = photo.Count(a.x0 + 2, y0, a.x0 + 8, y1, [&](Pixel p) { return Distance(p, face) < 60; });
        // A translucent face blends with what lies behind it, so its own colour cannot be expected
        // in the photo.
        if (face.a > 0.9f) {
            EXPECT_GT(strip, (y1 - y0) * 6 * 8 / 10) << "its face colour";
        }
        const auto* label = o->FindChild("Label")->GetComponent<engine::Text>();
        // The tolerance is wider than the face's, 90 against 60, so that partly blended edges of
        // the letters count as ink too.
        int ink = photo.Count(a.x0, a.y0, a.x1, a.y1,
                              [&](Pixel p) { return Distance(p, label->drawColour()) < 90; });
        EXPECT_GT(ink, 30) << "its label \"" << label->text << "\"";
    }
    for (const std::string& path : s.labels) {
        SCOPED_TRACE(path);
        engine::Object* o = engine::FindByPath(world, path);
        ASSERT_TRUE(o && o->activeInHierarchy());
        const auto* text = o->GetComponent<engine::Text>();
        // Empty text would leave no ink to count; this reports it as the cause.
        ASSERT_FALSE(text->text.empty());
        Area a = AreaOf(world, path, photo.height());
        int ink = photo.Count(a.x0, a.y0, a.x1, a.y1,
                              [&](Pixel p) { return Distance(p, text->drawColour()) < 90; });
        EXPECT_GT(ink, 20) << "\"" << text->text << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(PanelsDemo, PanelScreens, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             // GoogleTest allows only letters, digits and underscores in test
                             // names, so "main-menu" becomes "main_menu".
                             std::string n;
                             for (char ch : info.param.name) n += ch == '-' ? '_' : ch;
                             return n;
                         });

}  // namespace
