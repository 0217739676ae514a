// Each planet played by the autopilot in process, from the screen a player reaches it from to
// the planet selector after its last station: every station flown clean, the progress record
// moved on, the new jets unlocked, and the coins it pays. The planets run as separate cases so
// CI can fly them side by side; together they are the whole game from a fresh save.
//
// The economy: each planet must pay at least its share below. A planet starts with the shares
// of the planets before it, so a planet's case proves the jet it recommends is affordable on
// arrival, however the earlier planets' cases are run.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Engine.h"
#include "game/level/Level.h"
#include "game/progress/Jets.h"
#include "game/progress/PlayerData.h"
#include "tests/level/SavedGame.h"
#include "tests/support/Registration.h"
#include "tools/autopilot/Autopilot.h"

namespace test {
namespace {

// Frames are a large fixed step: the autopilot and the jet are checked at 1/60 s elsewhere, and
// a planet at 1/30 s keeps each case within a few seconds of machine time per station.
constexpr float kDt = 1.0f / 30;
constexpr int kPlanetFrames = 30 * 60 * 8;  // longer than any planet flown clean

struct PlanetCase {
    int planet;    // catalogue index
    int share;     // the coins it pays at least
    int stations;  // what it asks of the player
    int jetsUnlockedAfter;
};
constexpr std::array<PlanetCase, 6> kPlanets = {{
    {0, 2700, 5, 1},
    {1, 3200, 5, 1},
    {2, 2900, 5, 2},
    {3, 2200, 4, 2},
    {4, 1800, 3, 2},
    {5, 1500, 3, 2},
}};

void PrintTo(const PlanetCase& c, std::ostream* os) { *os << "Planet_" << c.planet + 1; }

int SharesBefore(int planet) {
    int coins = 0;
    for (const PlanetCase& c : kPlanets)
        if (c.planet < planet) coins += c.share;
    return coins;
}

class PlanetRun : public ::testing::TestWithParam<PlanetCase> {
protected:
    engine::LogCapture log;
    std::unique_ptr<SavedGame> save;
    std::unique_ptr<engine::World> world;

    static void SetUpTestSuite() {
        RegisterStandInArt();
        RegisterAllComponents();
    }
    void SetUp() override {
        log.Clear();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        save = std::make_unique<SavedGame>();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
        save.reset();
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const auto& l) { return l.text.rfind(prefix, 0) == 0; }));
    }
};

TEST_P(PlanetRun, TheAutopilotFliesThePlanetCleanAndItPaysItsShare) {
    const PlanetCase c = GetParam();
    const std::string scene = "Planet_" + std::to_string(c.planet + 1);
    const int coinsBefore = SharesBefore(c.planet);
    const int jetsBefore =
        c.planet == 0 ? 0 : kPlanets[static_cast<std::size_t>(c.planet - 1)].jetsUnlockedAfter;
    // The first planet from a fresh game's first screen, the others from the planet selector
    // where the one before them left the player.
    if (c.planet == 0) {
        save->Write(SavedGame::Fresh());
        world->LoadSceneNow("Loading");
    } else {
        save->Write({3, c.planet, c.planet, 0, coinsBefore, 0, 0, jetsBefore});
        world->LoadSceneNow("Levels");
    }

    tools::Autopilot pilot;
    bool arrived = false, left = false;
    int frame = 0;
    for (; frame < kPlanetFrames && !left; ++frame) {
        pilot.BeforeFrame(*world, kDt * world->time().timeScale);
        world->Frame(kDt);
        if (!arrived && world->activeSceneName() == scene) {
            arrived = true;
            game::Level* level = world->FindComponent<game::Level>();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(static_cast<int>(level->stationNames.size()), c.stations);
            const auto& jet = game::Jets::JETS.at(static_cast<std::size_t>(level->jetRecommended));
            EXPECT_GE(coinsBefore, jet.costInCoins) << jet.name << ", recommended here, is not affordable";
        }
        left = arrived && world->activeSceneName() == "Levels";
    }
    ASSERT_TRUE(arrived) << scene << " was never loaded";
    ASSERT_TRUE(left) << scene << " not played through in " << frame << " frames; " << Count("Start Ship()")
                      << " stations started";
    EXPECT_EQ(Count("DeductLife()"), 0) << "every station flown clean";
    EXPECT_EQ(Count("Start Ship()"), c.stations);

    auto saved = save->Read();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->planet, c.planet + 1);
    EXPECT_EQ(saved->planetsUnlocked, c.planet + 1);
    EXPECT_EQ(saved->station, 0);
    EXPECT_EQ(saved->jetsUnlocked, c.jetsUnlockedAfter);
    const int earned = saved->coins - coinsBefore;
    EXPECT_GE(earned, c.share);
    std::printf("%s: %d stations, %d coins, %d frames (%.0f s of play)\n", scene.c_str(), c.stations, earned,
                frame, frame * kDt);
}

INSTANTIATE_TEST_SUITE_P(Game, PlanetRun, ::testing::ValuesIn(kPlanets),
                         [](const auto& info) { return "Planet_" + std::to_string(info.param.planet + 1); });

}  // namespace
}  // namespace test
