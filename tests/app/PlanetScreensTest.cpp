// The first planet in a real window: its main menu with the decorative jet behind it, and a
// station in flight under the HUD and the on-screen controls, photographed and checked as a
// player would see them. The photos stay in the build folder (artifacts/planet1-*.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Photo.h"

namespace {

namespace fs = std::filesystem;
using test::Photo;
using test::Pixel;

struct Box {
    int x0, y0, x1, y1;
    int area() const { return (x1 - x0) * (y1 - y0); }
};

bool Blue(Pixel p) { return p.b > 180 && p.r < 90 && p.g > 100 && p.g < 170; }
bool Gold(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 140; }
bool Ink(Pixel p) { return p.r > 180 && p.g > 180 && p.b > 180; }
bool Hull(Pixel p) { return p.r > 150 && p.g > 150 && p.b > 160; }
bool Navy(Pixel p) { return p.b > 90 && p.r < 60 && p.g < 80; }
bool Cyan(Pixel p) { return p.b > 200 && p.g > 170 && p.r < 140; }
// The on-screen controls: a translucent blue disc with a pale icon.
bool Disc(Pixel p) { return p.b > 60 && p.b > p.r + 25 && p.g > p.r + 15; }
bool Pale(Pixel p) { return p.r > 160 && p.g > 170 && p.b > 180; }

int Count(const Photo& photo, const Box& b, bool (*pass)(Pixel)) {
    return photo.Count(b.x0, b.y0, b.x1, b.y1, pass);
}

class PlanetScreens : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = test::FreshScreenDir("planet-screens");
    }
    fs::path Shot(const std::string& name, long frame, const std::string& script = {}) {
        std::string args = "--scene Planet_1 --data-dir " + (dir / "data").string();
        if (!script.empty()) args += " --script " + std::string(STARLANE_SCRIPTS) + "/" + script;
        fs::path shot = fs::path(STARLANE_ARTIFACTS) / (name + ".png");
        fs::remove(shot);
        EXPECT_EQ(test::Screenshot(args, shot, frame, dir / "run.txt"), 0) << "see " << dir / "run.txt";
        return shot;
    }
};

constexpr Box kPlay{80, 160, 350, 235};
constexpr Box kTitle{100, 60, 330, 110};
constexpr Box kLocation{500, 8, 780, 42};

TEST_F(PlanetScreens, TheMainMenuShowsItsButtonsOverTheMenuJet) {
    Photo photo(Shot("planet1-menu", 30));
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.width(), 1280);
    EXPECT_GT(Count(photo, kPlay, Blue), kPlay.area() * 8 / 10) << "the Play button";
    EXPECT_GT(Count(photo, kTitle, Gold), 1000) << "the title";
    EXPECT_GT(Count(photo, kLocation, Ink), 250) << "the planet and station line";
    // The planet behind it is grey; the jet's wings are the only navy there.
    EXPECT_GT(Count(photo, Box{820, 360, 1080, 500}, Navy), 350) << "the menu jet";
}

TEST_F(PlanetScreens, AStationInFlightShowsTheJetTheTrackAndTheControls) {
    Photo photo(Shot("planet1-flight", 380, "Planet1Station0.script"));
    ASSERT_TRUE(photo.ok());
    EXPECT_LT(Count(photo, kPlay, Blue), kPlay.area() / 20) << "the main menu has gone";
    const Box jet{570, 325, 710, 400};
    EXPECT_GT(Count(photo, jet, Hull), 250) << "the jet, ahead of the camera";
    EXPECT_GT(Count(photo, jet, Navy), 450);
    EXPECT_GT(Count(photo, Box{400, 180, 880, 330}, Cyan), 100) << "the tracks' glow ahead";
    EXPECT_GT(Count(photo, Box{560, 630, 720, 695}, Ink), 200) << "the distance and speed";
    for (const Box& button : {Box{36, 564, 156, 684}, Box{192, 564, 312, 684}}) {
        EXPECT_GT(Count(photo, button, Disc), button.area() * 4 / 10) << "the shift buttons";
        EXPECT_GT(Count(photo, Box{button.x0 + 30, button.y0 + 35, button.x1 - 30, button.y1 - 35}, Pale),
                  700)
            << "their arrows";
    }
    EXPECT_GT(Count(photo, kLocation, Ink), 250) << "the planet and station line";
}

}  // namespace
