// The game in a real window under a virtual X server: the proving ground flown to the moment
// the chase camera follows the jet, photographed, and the photo checked for what a player sees:
// the jet on its tracks and the heads-up display over it.
// The photo stays in the build folder (artifacts/provingground.png) for CI to keep.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "Photo.h"

namespace {

using test::Photo;
using test::Pixel;
using test::Shell;

bool Dark(Pixel p) { return p.r < 40 && p.g < 40 && p.b < 60; }
// Stars: small, bright and nearly white.
bool Star(Pixel p) { return p.r > 90 && p.g > 90 && p.b > 90 && std::abs(p.r - p.b) < 70; }
// The track line: cyan glow.
bool TrackGlow(Pixel p) { return p.b > 150 && p.g > 110 && p.r < p.g * 0.75; }
// The first jet: a pale hull and deep-blue trim (blue well above green, unlike the glow).
bool JetHull(Pixel p) { return p.r > 150 && p.g > 150 && p.b > 160 && p.b >= p.r; }
bool JetTrim(Pixel p) { return p.b > 90 && p.b > p.r + 50 && p.g < p.b * 0.72; }

}  // namespace

TEST(Windowed, TheProvingGroundShowsTheJetOnGlowingTracksInSpaceFromBehind) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::path shot = std::filesystem::path(STARLANE_ARTIFACTS) / "provingground.png";
    std::filesystem::path data = std::filesystem::path(STARLANE_TEST_TMP) / "windowed" / "data";
    std::filesystem::create_directories(shot.parent_path());
    std::filesystem::create_directories(data);
    std::filesystem::remove(shot);

    // Frame 480: the jet started at 1 s and has flown past the dark stretch; the camera chases.
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x720x24' " + std::string(STARLANE_EXE) +
                      " --scene ProvingGround --data-dir " + data.string() + " --screenshot " +
                      shot.string() + " --at-frame 480 > " + (data / "run.txt").string() + " 2>&1";
    ASSERT_EQ(Shell(cmd), 0) << "see " << (data / "run.txt");

    Photo photo(shot);
    ASSERT_TRUE(photo.ok()) << shot;
    ASSERT_EQ(photo.width(), 1280);
    ASSERT_EQ(photo.height(), 720);

    std::set<int> colours;
    for (int y = 0; y < 720; y += 2)
        for (int x = 0; x < 1280; x += 2) {
            Pixel p = photo.At(x, y);
            colours.insert(p.r << 16 | p.g << 8 | p.b);
        }
    EXPECT_GT(colours.size(), 2000u) << "a nearly blank frame";

    // Open space between the left controls and the jet: dark sky with stars in it.
    const int skyX0 = 380, skyY0 = 420, skyX1 = 560, skyY1 = 520, sky = (skyX1 - skyX0) * (skyY1 - skyY0);
    EXPECT_GT(photo.Count(skyX0, skyY0, skyX1, skyY1, Dark), sky * 8 / 10);
    EXPECT_GE(photo.Count(skyX0, skyY0, skyX1, skyY1, Star), 5);

    // The jet sits where the chase offset puts it: in the middle, a little below the horizon.
    const int trim = photo.Count(560, 320, 720, 420, JetTrim);
    EXPECT_GE(photo.Count(560, 320, 720, 420, JetHull), 40);
    EXPECT_GE(trim, 100);
    // The display's lives icon is a little jet too: leave the counters out.
    const int elsewhere =
        photo.Count(0, 0, 1280, 720, JetTrim) - trim - photo.Count(900, 0, 1150, 130, JetTrim);
    EXPECT_GT(trim, 3 * elsewhere) << "the jet is somewhere else";

    // The interface over it: the fuel bar's green fill at the top left, the round shift buttons
    // at the bottom left, a translucent blue disc with a pale arrow.
    EXPECT_GE(photo.Count(90, 40, 160, 56, [](Pixel p) { return p.g > 180 && p.r < 120 && p.b < 140; }),
              1000);
    EXPECT_GE(
        photo.Count(40, 540, 180, 680, [](Pixel p) { return p.b > 60 && p.b > p.r + 25 && p.g > p.r + 15; }),
        9000)
        << "the left button's disc";
    EXPECT_GE(photo.Count(70, 580, 150, 640, [](Pixel p) { return p.r > 160 && p.g > 170 && p.b > 180; }),
              900)
        << "its arrow";

    // The heads-up display: the location line at the top, the countdown under it, the coin and
    // the lives counters at the top right with their icons, the boost bar under the fuel bar and
    // the distance and speed readout at the bottom, between the controls.
    auto pale = [](Pixel p) { return p.r > 170 && p.g > 185 && p.b > 200; };
    auto gold = [](Pixel p) { return p.r > 200 && p.g > 140 && p.b < 110; };
    EXPECT_GE(photo.Count(440, 8, 840, 40, pale), 300) << "location line";
    EXPECT_GE(photo.Count(580, 65, 700, 135, [](Pixel p) { return p.g > 200 && p.r < 100 && p.b < 100; }),
              500)
        << "countdown";
    EXPECT_GE(photo.Count(990, 20, 1028, 52, gold), 400) << "coin icon";
    EXPECT_GE(photo.Count(1030, 22, 1060, 52, gold), 40) << "coin count";
    EXPECT_GE(photo.Count(990, 62, 1028, 92, JetTrim), 100) << "lives icon";
    EXPECT_GE(photo.Count(1030, 62, 1060, 92, pale), 40) << "lives count";
    EXPECT_GE(photo.Count(85, 93, 165, 109, [](Pixel p) { return p.b > 220 && p.g > 150 && p.r < 120; }),
              1000)
        << "boost bar";
    EXPECT_GE(photo.Count(540, 630, 740, 662, pale), 250) << "distance";
    EXPECT_GE(photo.Count(560, 664, 720, 694, [](Pixel p) { return p.r > 100 && p.g > 170 && p.b > 220; }),
              200)
        << "speed";

    // The track it flies on runs ahead of it to the horizon, and the side tracks beside it.
    EXPECT_GE(photo.Count(620, 190, 660, 330, TrackGlow), 60);
    EXPECT_GE(photo.Count(380, 190, 620, 300, TrackGlow), 30);
}

// A player's game is not stopped by an error in its log: it plays on and exits cleanly, unlike a
// headless run.
TEST(Windowed, AnErrorInTheLogDoesNotEndTheGame) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::filesystem::path dir = std::filesystem::path(STARLANE_TEST_TMP) / "windowed" / "error";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "content" / "scenes");
    std::ofstream(dir / "content" / "scenes" / "OnePoint.json")
        << R"({"objects": [{"name": "Path", "components": [{"type": "PathCreator", "controlPoints": [[0,0,0]]}]}]})";
    std::filesystem::path shot = dir / "shot.png", out = dir / "run.txt";
    std::string cmd = "xvfb-run -a -s '-screen 0 640x480x24' " + std::string(STARLANE_EXE) +
                      " --scene OnePoint --content " + (dir / "content").string() + " --data-dir " +
                      (dir / "data").string() + " --screenshot " + shot.string() + " --at-frame 30 --log " +
                      (dir / "log.txt").string() + " > " + out.string() + " 2>&1";
    EXPECT_EQ(Shell(cmd), 0) << "see " << out;
    EXPECT_TRUE(std::filesystem::exists(shot));
    std::ifstream log(dir / "log.txt");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("ERROR: PathCreator on 'Path': needs at least two control points"), std::string::npos)
        << text;
}
