// The --ads modes from the command line, headless, on the panels demo's main menu: when its
// video button can be pressed, and whether a press pays the 800 coins.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

struct Result {
    int status;
    std::string out;
};

Result Starlane(const std::string& args) {
    std::string cmd = std::string(STARLANE_EXE) + " " + args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    Result r{-1, {}};
    if (!p) return r;
    std::array<char, 4096> buf;
    while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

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
        EXPECT_EQ(Count(r.out, ignored), c.ignoredPresses) << r.out;
        EXPECT_EQ(Count(r.out, "Demo: AddEightHundredCoins"), c.rewards) << r.out;
        EXPECT_EQ(Count(r.out, "OnAdError"), c.errors) << r.out;
        EXPECT_EQ(Count(r.out, "Demo: positive sound"), 0) << "a video button plays no click";
    }
    Result bad = Starlane("--headless --scene PanelsDemo --ads sometimes");
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.out.find("--ads"), std::string::npos) << bad.out;
    EXPECT_EQ(Count(bad.out, "\n"), 1) << bad.out;
}

}  // namespace
