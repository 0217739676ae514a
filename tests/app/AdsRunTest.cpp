// The --ads modes from the command line, headless, on the panels demo's main menu: when its
// video button can be pressed, and whether a press pays the 800 coins.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/Run.h"

namespace {

using Result = test::RunResult;
using test::Occurrences;

Result Starlane(const std::string& args) { return test::Run(std::string(STARLANE_EXE) + " " + args); }

TEST(AdsCommandLine, EachModeDecidesWhetherTheMenusVideoPays) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(STARLANE_TEST_TMP) / "ads-command-line";
    fs::create_directories(dir);
    // The button is pressed at 2 s (ready after 1.5 s) and again at 11 s (late is ready at 10 s).
    std::ofstream(dir / "video.script") << "1 click Canvas/Demo/MainMenu\n"
                                           "120 click Canvas/MainMenu/Video\n"
                                           "660 click Canvas/MainMenu/Video\n";
    const std::string ignored = "Pointer click on 'Canvas/MainMenu/Video' ignored: not interactable";
    struct Case {
        std::string mode;
        int ignoredPresses, rewards, errors;
    } cases[] = {
        {"ready", 0, 2, 0}, {"late", 1, 1, 0}, {"never", 2, 0, 0}, {"fail", 0, 0, 2}, {"skip", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Result r = Starlane("--headless --scene PanelsDemo --frames 1000 --log - --ads " + c.mode +
                            " --script " + (dir / "video.script").string());
        EXPECT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(Occurrences(r.out, ignored), c.ignoredPresses) << r.out;
        EXPECT_EQ(Occurrences(r.out, "Demo: AddEightHundredCoins"), c.rewards) << r.out;
        EXPECT_EQ(Occurrences(r.out, "OnAdError"), c.errors) << r.out;
        EXPECT_EQ(Occurrences(r.out, "Demo: positive sound"), 0) << "a video button plays no click";
    }
    Result bad = Starlane("--headless --scene PanelsDemo --ads sometimes");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--ads"), std::string::npos) << bad.out;
    EXPECT_EQ(Occurrences(bad.out, "\n"), 1) << bad.out;
}

}  // namespace
