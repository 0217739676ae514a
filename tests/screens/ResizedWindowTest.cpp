// The real window under Xvfb resized while the game runs (a script's resize line), from 4:3 to
// 21:9 and back: each photo is as large as the window became, and each (opaque) button listed
// shows its face where the same run in process lays it out at that size, so the interface
// followed the window. Fullscreen goes through the same resize signal, but a bare Xvfb has no
// window manager to make a window fullscreen, so it is not photographed here. The photos stay
// in the build folder (artifacts/resized-*.png).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "tests/app/Photo.h"
#include "tests/level/SavedGame.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/RealContent.h"
#include "tests/support/Registration.h"
#include "tests/support/ScriptedFrames.h"

namespace {

namespace fs = std::filesystem;
using test::Distance;
using test::Photo;
using test::Pixel;

struct Shot {
    std::string name;
    std::string scene;
    std::string window;       // "--size WxH", or "--fullscreen" on an Xvfb screen of `screen`
    test::ScreenSize screen;  // the Xvfb screen; with --size, large enough for every size
    std::string script;
    long frame;                 // photographed after this frame
    test::ScreenSize expected;  // the window's size then
    std::string top;            // the panel whose buttons a touch must reach (empty: all)
    std::vector<std::string> buttons;
};

const Shot kShots[] = {
    {"levels-4x3-to-21x9",
     "Levels",
     "--size 1024x768",
     {2560, 1440},
     "20 resize 1260x540\n",
     50,
     {1260, 540},
     "",
     {"Canvas/Play"}},
    {"game-over-21x9-to-4x3",
     "PanelsDemo",
     "--size 1260x540",
     {2560, 1440},
     "1 click Canvas/Demo/GameOver\n20 resize 1024x768\n",
     50,
     {1024, 768},
     "Canvas/GameOverPanel",
     {"Canvas/GameOverPanel/RetryCoins", "Canvas/GameOverPanel/Restart", "Canvas/GameOverPanel/Quit"}},
    {"pause-16x9-to-21x9",
     "PanelsDemo",
     "--size 1280x720",
     {2560, 1440},
     "1 click Canvas/Demo/Pause\n30 resize 2520x1080\n",
     60,
     {2520, 1080},
     "Canvas/PauseMenu",
     {"Canvas/PauseMenu/Resume", "Canvas/PauseMenu/Quit"}},
};

class ResizedWindow : public ::testing::TestWithParam<Shot> {
protected:
    void SetUp() override {
        if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        test::RegisterAllComponents();
        test::RegisterStandInArt();
        fs::create_directories(STARLANE_ARTIFACTS);
        dir = fs::path(STARLANE_TEST_TMP) / "resized-window" / GetParam().name;
        fs::remove_all(dir);
        fs::create_directories(dir / "data");
    }
    void TearDown() override { world.reset(); }
    // The same frames as the photographed run, in process, at the size the window ends at.
    void RunInProcess(const Shot& s) {
        engine::Screen::SetSize(s.expected.width, s.expected.height);
        world = std::make_unique<engine::World>();
        world->LoadSceneNow(s.scene);
        test::RunScriptedFrames(*world, s.script, s.frame);
        if (HasFatalFailure()) return;
        ASSERT_EQ(engine::Screen::width(), s.expected.width);
    }

    engine::KeepScreenSize keepScreen;
    test::RealContent content;
    test::SavedGame save;
    fs::path dir;
    std::unique_ptr<engine::World> world;
};

TEST_P(ResizedWindow, ThePhotoIsTheNewSizeWithTheButtonsWhereTheLayoutPutsThem) {
    const Shot& s = GetParam();
    std::ofstream(dir / "shot.script") << s.script;
    const fs::path png = fs::path(STARLANE_ARTIFACTS) / ("resized-" + s.name + ".png");
    fs::remove(png);
    const std::string cmd =
        "xvfb-run -a -s '-screen 0 " + test::Name(s.screen) + "x24' " + std::string(STARLANE_EXE) +
        " --scene " + s.scene + " " + s.window + " --data-dir " + (dir / "data").string() + " --script " +
        (dir / "shot.script").string() + " --screenshot " + png.string() + " --at-frame " +
        std::to_string(s.frame) + " > " + (dir / "run.out").string() + " 2>&1";
    ASSERT_EQ(test::Shell(cmd), 0) << std::ifstream(dir / "run.out").rdbuf();
    Photo photo(png);
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.width(), s.expected.width);
    ASSERT_EQ(photo.height(), s.expected.height);

    RunInProcess(s);
    const engine::Object* top = s.top.empty() ? nullptr : engine::FindByPath(*world, s.top);
    for (const std::string& p : test::LayoutProblems(*world, top)) ADD_FAILURE() << p;
    for (const std::string& path : s.buttons) {
        SCOPED_TRACE(path);
        engine::Object* o = engine::FindByPath(*world, path);
        ASSERT_TRUE(o && o->activeInHierarchy());
        engine::Rect r = o->GetComponent<engine::UIRect>()->ScreenRect();
        const engine::Colour face = o->GetComponent<engine::Image>()->drawColour();
        // A strip inside the button's left edge, clear of its label (photo rows run top-down).
        const int x0 = static_cast<int>(std::ceil(r.x)) + 3, x1 = x0 + 8;
        const int y0 = static_cast<int>(std::ceil(photo.height() - r.y - r.height)) + 4;
        const int y1 = static_cast<int>(photo.height() - r.y) - 4;
        const int strip = photo.Count(x0, y0, x1, y1, [&](Pixel p) { return Distance(p, face) < 60; });
        EXPECT_GT(strip, (x1 - x0) * (y1 - y0) * 8 / 10) << "its face where the layout puts it";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, ResizedWindow, ::testing::ValuesIn(kShots),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             std::string n;
                             for (char ch : info.param.name) n += ch == '-' ? '_' : ch;
                             return n;
                         });

}  // namespace
