// The planets in a real window: the first one's main menu with the decorative jet behind it,
// and each planet's first station in flight under its own sky, the HUD and the on-screen
// controls, photographed and checked as a player would see them. The photos stay in the build
// folder (artifacts/planet*-*.png).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Photo.h"

namespace {

namespace fs = std::filesystem;
using test::Box;
using test::Photo;
using test::Pixel;

bool Blue(Pixel p) { return p.b > 180 && p.r < 90 && p.g > 100 && p.g < 170; }
bool Gold(Pixel p) { return p.r > 200 && p.g > 170 && p.b < 140; }
bool Ink(Pixel p) { return p.r > 180 && p.g > 180 && p.b > 180; }
bool Hull(Pixel p) { return p.r > 150 && p.g > 150 && p.b > 160; }
bool Navy(Pixel p) { return p.b > 90 && p.r < 60 && p.g < 80; }
bool Cyan(Pixel p) { return p.b > 200 && p.g > 170 && p.r < 140; }
// The on-screen controls: a translucent blue disc with a pale icon.
bool Disc(Pixel p) { return p.b > 60 && p.b > p.r + 25 && p.g > p.r + 15; }
bool Pale(Pixel p) { return p.r > 160 && p.g > 170 && p.b > 180; }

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
        return test::PhotoOf(args, name, frame, dir);
    }
};

constexpr Box kPlay{80, 160, 350, 235};
constexpr Box kTitle{100, 60, 330, 110};
constexpr Box kLocation{500, 8, 780, 42};

TEST_F(PlanetScreens, TheMainMenuShowsItsButtonsOverTheMenuJet) {
    Photo photo(Shot("planet1-menu", 30));
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.width(), 1280);
    EXPECT_GT(photo.Count(kPlay, Blue), kPlay.area() * 8 / 10) << "the Play button";
    EXPECT_GT(photo.Count(kTitle, Gold), 1000) << "the title";
    EXPECT_GT(photo.Count(kLocation, Ink), 250) << "the planet and station line";
    // The planet behind it is grey; the jet's wings are the only navy there.
    EXPECT_GT(photo.Count(Box{820, 360, 1080, 500}, Navy), 350) << "the menu jet";
}

TEST_F(PlanetScreens, AStationInFlightShowsTheJetTheTrackAndTheControls) {
    Photo photo(Shot("planet1-flight", 380, "Planet1Station0.script"));
    ASSERT_TRUE(photo.ok());
    EXPECT_LT(photo.Count(kPlay, Blue), kPlay.area() / 20) << "the main menu has gone";
    const Box jet{570, 325, 710, 400};
    EXPECT_GT(photo.Count(jet, Hull), 250) << "the jet, ahead of the camera";
    EXPECT_GT(photo.Count(jet, Navy), 450);
    EXPECT_GT(photo.Count(Box{400, 180, 880, 330}, Cyan), 100) << "the tracks' glow ahead";
    EXPECT_GT(photo.Count(Box{560, 630, 720, 695}, Ink), 200) << "the distance and speed";
    for (const Box& button : {Box{36, 564, 156, 684}, Box{192, 564, 312, 684}}) {
        EXPECT_GT(photo.Count(button, Disc), button.area() * 4 / 10) << "the shift buttons";
        EXPECT_GT(photo.Count(Box{button.x0 + 30, button.y0 + 35, button.x1 - 30, button.y1 - 35}, Pale), 700)
            << "their arrows";
    }
    EXPECT_GT(photo.Count(kLocation, Ink), 250) << "the planet and station line";
}

// The first station of each later planet, flown by the autopilot from the planet's main menu:
// the jet under that planet's own sky, over its lit lane, with that planet's controls.
struct Flight {
    int planet;  // 2 to 6
    bool boost;  // the boost button is shown
};

void PrintTo(const Flight& f, std::ostream* out) { *out << "Planet_" << f.planet; }

// The sky's colour where no body, lane or star covers it: the fog colour of the planet's sky.
engine::Colour SkyColour(int planet) {
    const fs::path file =
        fs::path(STARLANE_CONTENT_DIR) / "templates" / ("Sky_Planet_" + std::to_string(planet) + ".json");
    const nlohmann::json sky = nlohmann::json::parse(std::ifstream(file));
    for (const auto& child : sky.at("children"))
        for (const auto& c : child.value("components", nlohmann::json::array()))
            if (c.at("type") == "SceneRenderSettings") {
                const auto& rgba = c.at("fogColour");
                return {rgba[0].get<float>(), rgba[1].get<float>(), rgba[2].get<float>(), 1};
            }
    ADD_FAILURE() << file << " has no fog colour";
    return {};
}

class PlanetFlights : public ::testing::TestWithParam<Flight> {
protected:
    fs::path dir;
    void SetUp() override {
        if (!test::HaveXvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = test::FreshScreenDir("planet-flights");
    }
};

// Stars and speed lines aside, a clear stretch of sky above the lanes on the left.
constexpr Box kSky{20, 140, 280, 260};
// Below the lanes on the right, where the home planet of the planet's sky fills the view. The
// camera clears to the fog colour, so without this a scene that lost its sky would still pass.
constexpr Box kHomePlanet{900, 420, 1180, 540};
constexpr Box kGlowBelowJet{625, 400, 655, 630};
constexpr Box kJet{570, 325, 710, 400};
constexpr Box kLeft{36, 564, 156, 684}, kRight{192, 564, 312, 684};
constexpr Box kBoost{964, 564, 1084, 684}, kJump{1120, 564, 1240, 684};

// A button's icon, clear of its disc's rim.
Box Icon(const Box& b) { return {b.x0 + 30, b.y0 + 35, b.x1 - 30, b.y1 - 35}; }
// The lane's light, whiter than the tracks' glow far ahead.
bool Glow(Pixel p) { return p.b > 200 && p.g > 170 && p.b > p.r + 20; }

TEST_P(PlanetFlights, TheJetFliesUnderItsPlanetsSkyOverTheLitLaneWithItsControls) {
    const Flight& f = GetParam();
    const std::string data = (dir / "data").string();
    ASSERT_EQ(test::Shell(std::string(STARLANE_EXE) + " progress set planet=" + std::to_string(f.planet - 1) +
                          " --data-dir " + data + " > /dev/null"),
              0);
    const std::string name = "planet" + std::to_string(f.planet) + "-flight";
    Photo photo(test::PhotoOf(
        "--scene Planet_" + std::to_string(f.planet) + " --autopilot --data-dir " + data, name, 420, dir));
    ASSERT_TRUE(photo.ok());
    ASSERT_EQ(photo.width(), 1280);

    const engine::Colour sky = SkyColour(f.planet);
    EXPECT_GT(photo.Count(kSky, [&](Pixel p) { return test::Distance(p, sky) < 30; }), kSky.area() * 7 / 10)
        << "the sky of Sky_Planet_" << f.planet;
    EXPECT_GT(photo.Count(kHomePlanet, [&](Pixel p) { return test::Distance(p, sky) >= 30; }),
              kHomePlanet.area() / 2)
        << "the home planet of Sky_Planet_" << f.planet;
    EXPECT_GT(photo.Count(kJet, Hull), 250) << "the jet, ahead of the camera";
    EXPECT_GT(photo.Count(kJet, Navy), 300);
    EXPECT_GT(photo.Count(kGlowBelowJet, Glow), 150) << "the lane's glow under the jet";
    for (const Box& shown : {kLeft, kRight, kJump})
        EXPECT_GT(photo.Count(Icon(shown), Pale), 700) << "a control at " << shown.x0 << ", " << shown.y0;
    if (f.boost) {
        EXPECT_GT(photo.Count(Icon(kBoost), Pale), 500) << "the boost button";
    } else {
        EXPECT_LT(photo.Count(kBoost, Pale), 50) << "no boost button on this planet";
    }
}

INSTANTIATE_TEST_SUITE_P(Planets, PlanetFlights,
                         ::testing::Values(Flight{2, false}, Flight{3, true}, Flight{4, true},
                                           Flight{5, true}, Flight{6, true}),
                         [](const ::testing::TestParamInfo<Flight>& i) {
                             return "Planet_" + std::to_string(i.param.planet);
                         });

}  // namespace
