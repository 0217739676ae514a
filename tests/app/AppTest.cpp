// The starlane command line, run as a separate process the way a tester or CI would.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/Run.h"

namespace {

using Result = test::RunResult;

Result Starlane(const std::string& args) { return test::Run(std::string(STARLANE_EXE) + " " + args); }

int Lines(const std::string& s) { return test::Occurrences(s, "\n"); }

class App : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::path(STARLANE_TEST_TMP) / "app" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "content" / "scenes");
        std::filesystem::create_directories(dir / "content" / "templates");
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::string Content() const { return "--content " + (dir / "content").string(); }
};

}  // namespace

TEST_F(App, HelpListsEveryOption) {
    Result r = Starlane("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--headless", "--frames", "--dt", "--scene", "--data-dir", "--script", "--log",
                            "--seed", "--screenshot", "--at-frame", "--autopilot"})
        EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

TEST_F(App, BadInputFailsWithOneLine) {
    Write("content/scenes/Broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    Write("content/scenes/Empty.json", R"({"objects": []})");
    Write("bad.script", "10 key down Right\n20 key sideways Left\n");
    Write("ghost.script", "2 click Canvas/Ghost\n");
    Write("huge.script", std::string(std::size_t(1) << 20, '#') + "\n");
    // Numbers beyond a double, in each kind of content file a run reads.
    Write("content/scenes/Overflowing.json", R"({"objects": [{"name": "A", "position": [0, 1e400, 0]}]})");
    Write("content/templates/Overflowing.json", R"({"name": "T", "scale": [1e400, 1, 1]})");
    Write("content/scenes/Placing.json", R"({"objects": [{"template": "Overflowing"}]})");
    std::filesystem::create_directories(dir / "overflowing-start" / "scenes");
    Write("overflowing-start/startup.json", R"({"firstScene": "Empty", "version": 1e400})");
    std::filesystem::create_symlink("/dev/zero", dir / "content/scenes/Zero.json");
    Write("content/scenes/Huge.json", std::string((std::size_t(64) << 20) + 1, ' '));
    struct Case {
        std::string args;
        std::string says;
    } cases[] = {
        {"--headless --frames abc", "--frames"},
        {"--headless --bogus", "bogus"},
        {"--headless --dt 0", "--dt"},
        {"--headless --scene Missing " + Content(), "scenes/Missing.json: file not found"},
        {"--headless --scene Broken " + Content(),
         "scenes/Broken.json: object 'A': component 'Nope': unknown component type"},
        {"--headless --scene Empty --script " + (dir / "bad.script").string() + " " + Content(),
         "line 2: expected 'down' or 'up'"},
        {"--headless --scene Empty --script " + (dir / "ghost.script").string() + " " + Content(),
         "script line 1: no object 'Canvas/Ghost'"},
        {"--headless --scene ../etc " + Content(), "is not a scene name"},
        {"--headless --scene Overflowing " + Content(),
         "scenes/Overflowing.json: not valid JSON: number overflow parsing '1e400'"},
        {"--headless --scene Placing " + Content(),
         "in template 'Overflowing': templates/Overflowing.json: not valid JSON: number overflow"},
        {"--headless --content " + (dir / "overflowing-start").string(),
         "startup.json: not valid JSON: number overflow parsing '1e400'"},
        // A content file that is a device would be read for ever.
        {"--headless --scene Zero " + Content(), "scenes/Zero.json: not a regular file"},
        {"--headless --scene Huge " + Content(), "scenes/Huge.json: larger than 64 MiB"},
        // Numbers out of range, not numbers, or empty: the message names the limits.
        {"--headless --frames 99999999999999999999", "expected a whole number from 1 to 1000000000"},
        {"--headless --frames -1", "expected a whole number from 1 to 1000000000, got '-1'"},
        {"--headless --frames ''", "expected a whole number from 1 to 1000000000, got ''"},
        {"--headless --seed 99999999999999999999", "expected a whole number from 0 to 18446744073709551615"},
        {"--headless --seed -1", "--seed: expected a whole number"},
        {"--headless --seed ''", "--seed: expected a whole number"},
        {"--headless --dt nan", "--dt: expected a number from 0.0001 to 1, got 'nan'"},
        {"--headless --size 1280", "--size: expected WIDTHxHEIGHT from 320x240 to 7680x4320, got '1280'"},
        {"--headless --size 100x100",
         "--size: expected WIDTHxHEIGHT from 320x240 to 7680x4320, got '100x100'"},
        {"--headless --size 99999999999x720", "--size: expected WIDTHxHEIGHT"},
        {"--headless --dt inf", "--dt: expected a number from 0.0001 to 1"},
        {"--screenshot x.png --at-frame -1", "--at-frame: expected a whole number from 0"},
        // Scripts are plain files of bounded size: a device would be read for ever.
        {"--headless --scene Empty --script /dev/zero " + Content(),
         "script '/dev/zero' is not a regular file"},
        {"--headless --scene Empty --script " + (dir / "huge.script").string() + " " + Content(),
         "is larger than 1 MiB"},
    };
    for (auto& c : cases) {
        Result r = Starlane(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_EQ(Lines(r.out), 1) << c.args << "\n" << r.out;
    }
}

// The reader takes a file in pieces: one far longer than a piece arrives whole.
TEST_F(App, AContentFileLongerThanOneReadLoadsWhole) {
    Write("content/scenes/Padded.json",
          R"({"objects": [)" + std::string(300000, ' ') + R"({"name": "Last"}]})");
    Write("dump.script", "1 dump Last\n");
    Result r = Starlane("--headless --scene Padded --frames 2 --script " + (dir / "dump.script").string() +
                        " " + Content() + " --log -");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Last"), std::string::npos) << r.out;
}

// Two runs of the same flight write the same log, and the log sees the jet move: the display's
// distance, dumped at two frames, grows.
TEST_F(App, AHeadlessRunLogsAndIsReproducible) {
    Write("metrics.script", "300 dump Canvas/HUD/Metrics/Distance\n900 dump Canvas/HUD/Metrics/Distance\n");
    const std::string args = "--headless --scene ProvingGround --frames 1000 --script " +
                             (dir / "metrics.script").string() + " --log ";
    std::string log1 = (dir / "one.log").string(), log2 = (dir / "two.log").string();
    Result a = Starlane(args + log1);
    Result b = Starlane(args + log2);
    EXPECT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(b.status, 0) << b.out;
    std::ifstream f1(log1), f2(log2);
    std::string s1((std::istreambuf_iterator<char>(f1)), {}), s2((std::istreambuf_iterator<char>(f2)), {});
    EXPECT_EQ(s1, s2);

    std::vector<int> distances;
    const std::string mark = "Text.text=\"Distance: ";
    for (auto at = s1.find(mark); at != std::string::npos; at = s1.find(mark, at + 1))
        distances.push_back(std::stoi(s1.substr(at + mark.size())));
    ASSERT_EQ(distances.size(), 2u) << s1;
    EXPECT_GT(distances[0], 0);
    EXPECT_GT(distances[1], distances[0] + 50) << "ten seconds at cruise speed";
    EXPECT_GT(Lines(s1), 5) << s1;

    Result stdoutLog = Starlane("--headless --frames 2 --scene ProvingGround --log -");
    EXPECT_NE(stdoutLog.out.find("Scene loaded: ProvingGround"), std::string::npos) << stdoutLog.out;
}

TEST_F(App, WidgetsDemoIsClickedFromAScript) {
    Write("demo.script",
          "5 click Canvas/Buttons/Red\n10 click Canvas/Buttons/Locked\n20 click Canvas/Buttons/Green\n");
    Result r = Starlane("--headless --scene WidgetsDemo --frames 30 --log - --script " +
                        (dir / "demo.script").string());
    EXPECT_EQ(r.status, 0) << r.out;
    auto red = r.out.find("Red clicked"), green = r.out.find("Green clicked");
    ASSERT_NE(red, std::string::npos) << r.out;
    ASSERT_NE(green, std::string::npos) << r.out;
    EXPECT_LT(red, green);
    EXPECT_EQ(r.out.find("Locked clicked"), std::string::npos) << r.out;
}

TEST_F(App, TheProvingGroundFlownHeadlessCompletesTheStation) {
    Result r = Starlane("--headless --scene ProvingGround --frames 2400 --log -");
    EXPECT_EQ(r.status, 0) << r.out;
    auto start = r.out.find("Start Ship()"), finish = r.out.find("onFinishReached"),
         done = r.out.find("onSubLevelComplete");
    ASSERT_NE(start, std::string::npos) << r.out;
    ASSERT_NE(finish, std::string::npos) << r.out;
    ASSERT_NE(done, std::string::npos) << r.out;
    EXPECT_LT(start, finish);
    EXPECT_LT(finish, done);
    EXPECT_EQ(r.out.find("ERROR"), std::string::npos) << r.out;
}

TEST_F(App, ScriptsWaitSetAndDumpFromTheCommandLine) {
    Write("demo.script",
          "await Canvas/Buttons\n"
          "+3 click Canvas/*/Red\n"
          "await log Red clicked\n"
          "+1 set Canvas/Volume 8\n"
          "+2 dump Canvas/Volume\n");
    Result r = Starlane("--headless --scene WidgetsDemo --frames 30 --log - --script " +
                        (dir / "demo.script").string());
    EXPECT_EQ(r.status, 0) << r.out;
    auto red = r.out.find("Red clicked"), volume = r.out.find("Volume changed");
    ASSERT_NE(red, std::string::npos) << r.out;
    ASSERT_NE(volume, std::string::npos) << r.out;
    EXPECT_LT(red, volume);
    EXPECT_NE(r.out.find("dump Canvas/Volume active=1 UIRect.anchorMin=[0.5,0.5]"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find(" Slider.value=8 "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("dump Canvas/Volume/Fill active=1"), std::string::npos) << r.out;
}

TEST_F(App, ARunEndingWhileTheScriptWaitsFailsNamingTheWait) {
    Write("ghost.script", "2 click Canvas/Buttons/Red\nawait Canvas/Ghost\n+1 click Canvas/Buttons/Green\n");
    Write("quiet.script", "await log Nobody says this\n");
    struct Case {
        std::string script, says;
    } cases[] = {
        {"ghost.script", "ghost.script: script line 2: the run ended while still waiting for 'Canvas/Ghost'"},
        {"quiet.script",
         "script line 1: the run ended while still waiting for a log line containing 'Nobody says this'"},
    };
    for (auto& c : cases) {
        Result r =
            Starlane("--headless --scene WidgetsDemo --frames 20 --script " + (dir / c.script).string());
        EXPECT_NE(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        EXPECT_EQ(Lines(r.out), 1) << r.out;
    }
}

// A clean exit must mean a clean log: any error-level line fails a headless run, and says how
// many there were.
TEST_F(App, AHeadlessRunWithAnErrorInItsLogFails) {
    Write(
        "content/scenes/OnePoint.json",
        R"({"objects": [{"name": "Path", "components": [{"type": "PathCreator", "controlPoints": [[0,0,0]]}]}]})");
    Write(
        "content/scenes/NoLevel.json",
        R"({"objects": [{"name": "Driver", "components": [{"type": "ProvingGroundDriver", "jetIndex": -1}]}]})");
    Write("content/scenes/TwoBad.json", R"({"objects": [
      {"name": "A", "components": [{"type": "PathCreator", "controlPoints": [[0,0,0]]}]},
      {"name": "B", "components": [{"type": "PathCreator", "spacing": -1}]}]})");
    struct Case {
        std::string scene, logged, summary;
    } cases[] = {
        {"OnePoint", "ERROR: PathCreator on 'Path': needs at least two control points",
         "the run logged 1 error"},
        {"NoLevel", "ProvingGroundDriver on 'Driver': no level set", "the run logged 1 error"},
        {"TwoBad", "ERROR: PathCreator on 'B': spacing must be above 0", "the run logged 2 errors"},
    };
    for (auto& c : cases) {
        Result r = Starlane("--headless --frames 30 --scene " + c.scene + " " + Content());
        EXPECT_EQ(r.status, 1) << c.scene << "\n" << r.out;
        EXPECT_NE(r.out.find(c.logged), std::string::npos) << c.scene << "\n" << r.out;
        EXPECT_NE(r.out.find("starlane: " + c.summary + " (see the log)"), std::string::npos)
            << c.scene << "\n"
            << r.out;
    }
}

// Station 0 of the first planet played from its main menu to its completion panel by a script of
// waits, clicks and keys only, on a fresh data folder: the panel names the next station, and the
// save file holds the station reached and the coins paid.
TEST_F(App, Planet1Station0IsPlayedFromTheMainMenuToItsPanelByAScript) {
    const std::string data = (dir / "data").string();
    Result r = Starlane("--headless --scene Planet_1 --frames 6000 --log - --data-dir " + data +
                        " --script " + std::string(STARLANE_SCRIPTS) + "/Planet1Station0.script");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* line : {"Loading SpaceShip at station -> 0", "Start Ship()", "Actual Distance -> ",
                             "dump Canvas/StationComplete active=1", "Text.text=\"Crater Run\""})
        EXPECT_NE(r.out.find(line), std::string::npos) << line << "\n" << r.out;
    EXPECT_EQ(r.out.find("DeductLife()"), std::string::npos) << r.out;
    // The coins the panel shows are the ones saved.
    auto line = r.out.find("dump Canvas/StationComplete/Coins active=1");
    ASSERT_NE(line, std::string::npos) << r.out;
    auto text = r.out.find("Text.text=\"", line) + 11;
    const std::string coins = r.out.substr(text, r.out.find('"', text) - text);
    EXPECT_GT(std::stoi(coins), 0);
    Result saved = Starlane("progress show --data-dir " + data);
    EXPECT_NE(saved.out.find("Station: 1"), std::string::npos) << saved.out;
    EXPECT_NE(saved.out.find("Coins " + coins), std::string::npos) << coins << " " << saved.out;
}

// The whole first planet played by a script from its main menu to the planet selector, opened as
// the planet selector leaves the save, or straight from the command line on a fresh game: every
// station, each panel naming where the jet is, the planet-complete panel the next planet, the new
// jet's hint, and the save holding the next planet unlocked, the next jet unlocked and every
// station's coins.
struct Planet1Start {
    const char* name;
    const char* progress;  // set before the run; empty for a fresh game
    int coins;             // at the start
};

void PrintTo(const Planet1Start& s, std::ostream* out) { *out << s.name; }

class Planet1Played : public App, public ::testing::WithParamInterface<Planet1Start> {};

TEST_P(Planet1Played, FromItsMainMenuToItsEndByAScript) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "five stations take a quarter of an hour under the sanitizers; the plain run plays them";
#endif
    const std::string data = (dir / "data").string();
    const Planet1Start& start = GetParam();
    if (*start.progress) {
        ASSERT_EQ(Starlane(std::string("progress set ") + start.progress + " --data-dir " + data).status, 0);
    }
    Result r = Starlane("--headless --scene Planet_1 --frames 30000 --log - --data-dir " + data +
                        " --script " + std::string(STARLANE_SCRIPTS) + "/Planet1.script");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* unwanted : {"DeductLife()", "On Ship Crashed()", "OnShipMissedTrack()", "OnFuelEmpty()"})
        EXPECT_EQ(r.out.find(unwanted), std::string::npos) << unwanted << "\n" << r.out;
    // Each panel's location and coins, in the order the stations were flown.
    auto field = [&](std::size_t from, const std::string& path) {
        auto line = r.out.find("dump " + path + " active=1", from);
        if (line == std::string::npos) return std::string("<no " + path + ">");
        auto text = r.out.find("Text.text=\"", line) + 11;
        return r.out.substr(text, r.out.find('"', text) - text);
    };
    std::size_t at = 0;
    int coins = start.coins;
    for (const char* location : {"Crater Run", "Rift Gate", "Ridgeway", "Lemo Spire"}) {
        at = r.out.find("dump Canvas/StationComplete active=1", at);
        ASSERT_NE(at, std::string::npos) << location << "\n" << r.out;
        EXPECT_EQ(field(at, "Canvas/StationComplete/Location"), location);
        coins += std::stoi(field(at, "Canvas/StationComplete/Coins"));
        ++at;
    }
    at = r.out.find("dump Canvas/PlanetComplete active=1", at);
    ASSERT_NE(at, std::string::npos) << r.out;
    EXPECT_EQ(field(at, "Canvas/PlanetComplete/Location"), "T.I.R.O");
    const std::string last = field(at, "Canvas/PlanetComplete/Coins");
    EXPECT_GT(std::stoi(last), 0);
    coins += std::stoi(last);
    EXPECT_NE(r.out.find("Scene loaded: Levels"), std::string::npos) << r.out;

    Result saved = Starlane("progress show --data-dir " + data);
    EXPECT_NE(saved.out.find("Lives: 3Planet: 1Planets Unlocked: 1Station: 0Coins " + std::to_string(coins) +
                             "Jets Owned0Jets Unlocked 1Current Jet0"),
              std::string::npos)
        << coins << " " << saved.out;
}

INSTANTIATE_TEST_SUITE_P(Starts, Planet1Played,
                         ::testing::Values(Planet1Start{"FromTheSelector", "planet=0 coins=5", 5},
                                           Planet1Start{"FreshFromTheCommandLine", "", 0}),
                         [](const ::testing::TestParamInfo<Planet1Start>& i) { return i.param.name; });

// The lines of a log that start with prefix, in order, without it.
std::vector<std::string> LinesStartingWith(const std::string& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < log.size();) {
        const std::size_t end = std::min(log.find('\n', at), log.size());
        if (log.compare(at, prefix.size(), prefix) == 0)
            found.push_back(log.substr(at + prefix.size(), end - at - prefix.size()));
        at = end + 1;
    }
    return found;
}

// The whole game from its first screen, with no --scene: a fresh data folder opens the loading
// screen, then the selector; playing planet 1 goes through the loading screen (which names it) to
// its main menu, the hangar and back. Every click waits for its screen, so no frame is tuned.
TEST_F(App, AFreshGameGoesFromTheLoadingScreenThroughTheSelectorToPlanet1AndTheHangarAndBack) {
    Write(
        "flow.script",
        "await Canvas/Play\n+1 click Canvas/Play\n"
        "await log Scene loaded: Loading\n+1 dump Canvas/PlanetName\n"
        "await Canvas/MainMenu/Jets\n+1 click Canvas/MainMenu/Jets\n"
        "await Canvas/JetName\n+1 click Canvas/Back\n"
        "await log Scene loaded: Planet_1\nawait Canvas/MainMenu/Play\n+1 dump Canvas/MainMenu/Play/Label\n");
    const std::string data = (dir / "data").string();
    Result r = Starlane("--headless --frames 3000 --log - --data-dir " + data + " --script " +
                        (dir / "flow.script").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(LinesStartingWith(r.out, "Scene loaded: "),
              (std::vector<std::string>{"Loading", "Levels", "Loading", "Planet_1", "Jets", "Planet_1"}))
        << r.out;
    // What leads from one scene to the next, in this order.
    std::size_t at = 0;
    for (const char* line :
         {"No Previous Data to load", "Scene loaded: Loading", "Scene loaded: Levels",
          "GameControl: Resetting to Planet -> 0", "Scene loaded: Loading", "Text.text=\"Planet L.E.M.O\"",
          "Scene loaded: Planet_1", "Loading SpaceShip at station -> 0", "Scene loaded: Jets",
          "Update Buttons -> Jet Index0", "Load Scene Name -> Planet_1", "Scene loaded: Planet_1",
          "dump Canvas/MainMenu/Play/Label active=1"}) {
        at = r.out.find(line, at);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "\n" << r.out;
    }
    Result saved = Starlane("progress show --data-dir " + data);
    EXPECT_NE(saved.out.find("Lives: 3Planet: 0Planets Unlocked: 0Station: 0"), std::string::npos)
        << saved.out;
}

// A returning player's save file names a planet and a station: with no --scene the loading
// screen names that planet and opens its scene, not the selector.
TEST_F(App, AReturningPlayerLandsOnThePlanetOfTheSaveFile) {
    const std::string data = (dir / "data").string();
    ASSERT_EQ(Starlane("progress set planet=0 station=1 lives=2 --data-dir " + data).status, 0);
    Write("wait.script", "await Canvas/PlanetName\n+1 dump Canvas/PlanetName\nawait Canvas/MainMenu/Play\n");
    Result r = Starlane("--headless --frames 400 --log - --data-dir " + data + " --script " +
                        (dir / "wait.script").string());
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(LinesStartingWith(r.out, "Scene loaded: "), (std::vector<std::string>{"Loading", "Planet_1"}))
        << r.out;
    EXPECT_NE(r.out.find("Text.text=\"Planet L.E.M.O\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("Loading SpaceShip at station -> 1"), std::string::npos) << r.out;
}

// The game and the progress tool say why a data folder cannot be made, in one line.
TEST_F(App, ADataFolderThatCannotBeMadeSaysWhy) {
    Write("file", "x");
    Write("content/scenes/Empty.json", R"({"objects": []})");
    std::string blocked = (dir / "file" / "save").string();
    for (std::string args :
         {"--headless --frames 2 --scene Empty " + Content(), std::string("progress set coins=1")}) {
        Result r = Starlane(args + " --data-dir " + blocked);
        EXPECT_NE(r.status, 0) << args;
        EXPECT_NE(r.out.find("cannot create data folder '" + blocked + "': Not a directory"),
                  std::string::npos)
            << args << "\n"
            << r.out;
        EXPECT_EQ(Lines(r.out), 1) << r.out;
    }

    // A read-only file system, where a private mount can be made (root with mount namespaces).
    if (std::system("unshare -m true >/dev/null 2>&1") != 0) GTEST_SKIP() << "no private mounts here";
    std::filesystem::create_directories(dir / "ro");
    std::string ro = (dir / "ro").string();
    Result r =
        test::Run("unshare -m sh -c 'mount -t tmpfs -o ro none " + ro + " && " + STARLANE_EXE +
                  " --headless --frames 2 --scene Empty " + Content() + " --data-dir " + ro + "/save'");
    EXPECT_NE(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("cannot create data folder '" + ro + "/save': Read-only file system"),
              std::string::npos)
        << r.out;
}
