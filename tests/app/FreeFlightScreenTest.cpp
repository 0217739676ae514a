// The free-flight scene in a real window: the ship flown at full throttle with the frame-rate
// readout switched on by F3, photographed and checked for the ship, its engine plasma, the
// crosshair, the planets, the readout and the help line. The photo stays in the build folder
// (artifacts/freeflight.png).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Photo.h"

namespace {

namespace fs = std::filesystem;
using test::Pixel;

TEST(FreeFlightScreen, TheShipFliesWithItsPlasmaUnderTheCrosshairAndTheReadout) {
    if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dir = fs::path(STARLANE_TEST_TMP) / "freeflight";
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    fs::create_directories(STARLANE_ARTIFACTS);
    fs::path shot = fs::path(STARLANE_ARTIFACTS) / "freeflight.png";
    fs::remove(shot);
    std::ofstream(dir / "keys.txt") << "0 key down W\n20 key down F3\n21 key up F3\n";

    ASSERT_EQ(test::Screenshot("--scene FreeFlight --data-dir " + (dir / "data").string() + " --script " +
                                   (dir / "keys.txt").string(),
                               shot, 150, dir / "run.txt"),
              0)
        << "see " << (dir / "run.txt");
    test::Photo photo(shot);
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.width(), 1280);

    auto grey = [](Pixel p) { return p.r > 150 && std::abs(p.r - p.g) < 12 && std::abs(p.r - p.b) < 12; };
    EXPECT_GE(photo.Count(0, 0, 260, 30, grey), 300) << "the frame-rate readout, top left";
    EXPECT_LT(photo.Count(260, 0, 1280, 30, grey), 60) << "and nothing like it beside";
    // The red and white jet from behind, a little below the centre.
    EXPECT_GE(photo.Count(540, 370, 740, 470, [](Pixel p) { return p.r > 120 && p.g < 70 && p.b < 90; }), 600)
        << "the hull";
    EXPECT_GE(
        photo.Count(580, 430, 700, 600, [](Pixel p) { return p.g > 170 && p.b > 130 && p.r < p.g * 0.85; }),
        1000)
        << "the plasma behind it";
    // Where the pointer is: the virtual display puts it in the middle of the screen.
    EXPECT_GE(photo.Count(615, 335, 665, 385, [](Pixel p) { return p.g > 200 && p.b > 150 && p.r > 100; }),
              20)
        << "the crosshair";
    EXPECT_GE(
        photo.Count(0, 0, 1280, 720, [](Pixel p) { return p.r > 180 && p.g > 60 && p.g < 170 && p.b < 90; }),
        3000)
        << "the planets";
    EXPECT_GE(photo.Count(10, 670, 540, 705, [](Pixel p) { return p.b > 180 && p.g > 150 && p.r > 120; }),
              300)
        << "the help line";
}

}  // namespace
