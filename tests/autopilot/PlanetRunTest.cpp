// The level check: the planets played by the autopilot in process, as a player would play them.
// Each planet is flown whole with each jet that can be had there, from the screen a player
// reaches it from to the planet selector after its last station: every station clean, the
// progress record moved on, the new jets unlocked, the coins it pays. Then every station that
// depletes fuel is flown without its fuel cells, and every countdown without the boost; both
// must fail. The cases are separate so CI flies them side by side; the Orvel cases together are
// the whole game from a fresh save.
//
// The economy: each planet must pay at least its share below. A planet starts with the shares
// of the planets before it, so a planet's case proves the jet it recommends is affordable on
// arrival, whichever order the cases run in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/level/HUDState.h"
#include "game/level/Level.h"
#include "game/progress/Jets.h"
#include "game/progress/PlayerData.h"
#include "tests/level/SavedGame.h"
#include "tests/support/Registration.h"
#include "tools/autopilot/Autopilot.h"

namespace test {
namespace {

// Frames are a large fixed step: the autopilot and the jet are checked at 1/60 s elsewhere, and
// 1/30 s keeps a planet within half a minute of machine time. Siltra, 4 units a frame at that
// step, misjudges jumps between walls there: it flies at the game's own 1/60 s.
constexpr float kDt = 1.0f / 30;
constexpr float kFastJetDt = 1.0f / 60;
constexpr float kPlanetSeconds = 60 * 8;   // longer than any planet flown clean
constexpr float kStationSeconds = 60 * 2;  // longer than any station

struct PlanetShare {
    int share;     // the coins the planet pays at least
    int stations;  // what it asks of the player
    int jetsUnlockedAfter;
};
constexpr std::array<PlanetShare, 6> kPlanets = {{
    {2700, 5, 1},
    {3200, 5, 1},
    {2900, 5, 2},
    {2200, 4, 2},
    {1800, 3, 2},
    {1500, 3, 2},
}};

int SharesBefore(int planet) {
    int coins = 0;
    for (int p = 0; p < planet; ++p) coins += kPlanets[static_cast<std::size_t>(p)].share;
    return coins;
}
int JetsUnlockedOn(int planet) {
    return planet == 0 ? 0 : kPlanets[static_cast<std::size_t>(planet - 1)].jetsUnlockedAfter;
}
std::string SceneOf(int planet) { return "Planet_" + std::to_string(planet + 1); }

class PlanetFixture {
protected:
    engine::LogCapture log;
    std::unique_ptr<SavedGame> save;
    std::unique_ptr<engine::World> world;

    static void Register() {
        RegisterStandInArt();
        RegisterAllComponents();
    }
    void Open() {
        log.Clear();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        save = std::make_unique<SavedGame>();
        world = std::make_unique<engine::World>();
    }
    void Close() {
        world.reset();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
        log.Clear();
        save.reset();
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }
    // What went wrong where: each lost life with its station and the autopilot's last press.
    std::string Failures() const {
        std::string out, lastPress;
        int station = 0;
        for (const auto& l : log.lines()) {
            const std::string& t = l.text;
            if (t.rfind("Autopilot: press", 0) == 0 || t.rfind("Autopilot: hold", 0) == 0) lastPress = t;
            if (t.rfind("Actual Distance -> ", 0) == 0) ++station;
            if (t == "On Ship Crashed()" || t == "OnShipMissedTrack()" || t == "OnFuelEmpty()" ||
                t == "ShowTimeUpPanel()" || t == "DeductLife()")
                out += "\n  station " + std::to_string(station) + ": " + t + " after " + lastPress;
        }
        return out;
    }
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                              [&](const auto& l) { return l.text.rfind(prefix, 0) == 0; }));
    }
    std::string Text(const std::string& path) const {
        engine::Object* o = world->FindPath(path);
        auto* text = o && o->activeInHierarchy() ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "";
    }
};

// ---- each planet whole -------------------------------------------------------------------------

struct PlanetCase {
    int planet;  // catalogue index
    int jet;     // flown with it, owned and selected
};
void PrintTo(const PlanetCase& c, std::ostream* os) { *os << SceneOf(c.planet) << " with jet " << c.jet; }

class PlanetRun : public PlanetFixture, public ::testing::TestWithParam<PlanetCase> {
protected:
    static void SetUpTestSuite() { Register(); }
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }
};

TEST_P(PlanetRun, TheAutopilotFliesThePlanetCleanAndItPaysItsShare) {
    const PlanetCase c = GetParam();
    const PlanetShare& planet = kPlanets[static_cast<std::size_t>(c.planet)];
    const std::string scene = SceneOf(c.planet);
    const int coinsBefore = SharesBefore(c.planet);
    // The first planet from a fresh game's first screen, the others from the planet selector
    // where the one before them left the player.
    if (c.planet == 0) {
        save->Write(SavedGame::Fresh());
        world->LoadSceneNow("Loading");
    } else {
        save->Write({3, c.planet, c.planet, 0, coinsBefore, c.jet, c.jet, JetsUnlockedOn(c.planet)});
        world->LoadSceneNow("Levels");
    }

    tools::Autopilot pilot;
    const float dt = c.jet >= 2 ? kFastJetDt : kDt;
    bool arrived = false, left = false;
    int frame = 0;
    for (; frame < static_cast<int>(kPlanetSeconds / dt) && !left; ++frame) {
        pilot.BeforeFrame(*world, dt * world->time().timeScale);
        world->Frame(dt);
        if (!arrived && world->activeSceneName() == scene) {
            arrived = true;
            game::Level* level = world->FindComponent<game::Level>();
            ASSERT_NE(level, nullptr);
            EXPECT_EQ(static_cast<int>(level->stationNames.size()), planet.stations);
            const auto& jet = game::Jets::JETS.at(static_cast<std::size_t>(level->jetRecommended));
            EXPECT_GE(coinsBefore, jet.costInCoins) << jet.name << ", recommended here, is not affordable";
        }
        left = arrived && world->activeSceneName() == "Levels";
    }
    ASSERT_TRUE(arrived) << scene << " was never loaded";
    ASSERT_TRUE(left) << scene << " not played through in " << frame << " frames; " << Count("Start Ship()")
                      << " stations started" << Failures();
    EXPECT_EQ(Count("DeductLife()"), 0) << "every station flown clean:" << Failures();
    EXPECT_EQ(Count("Start Ship()"), planet.stations);

    auto saved = save->Read();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->planet, c.planet + 1);
    EXPECT_EQ(saved->planetsUnlocked, c.planet + 1);
    EXPECT_EQ(saved->station, 0);
    EXPECT_EQ(saved->jetsUnlocked, planet.jetsUnlockedAfter);
    const int earned = saved->coins - coinsBefore;
    EXPECT_GE(earned, planet.share);
    std::printf("%s, jet %d: %d stations, %d coins, %d frames (%.0f s of play)\n", scene.c_str(), c.jet,
                planet.stations, earned, frame, frame * dt);
}

// Orvel everywhere; Dax once the first planet has unlocked it; Siltra after the third.
std::vector<PlanetCase> PlanetCases() {
    std::vector<PlanetCase> out;
    for (int jet = 0; jet < 3; ++jet)
        for (int planet = 0; planet < static_cast<int>(kPlanets.size()); ++planet)
            if (JetsUnlockedOn(planet) >= jet) out.push_back({planet, jet});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Game, PlanetRun, ::testing::ValuesIn(PlanetCases()), [](const auto& info) {
    return SceneOf(info.param.planet) + "_" +
           std::string(game::Jets::JETS.at(static_cast<std::size_t>(info.param.jet)).name);
});

// ---- what each station demands ---------------------------------------------------------------

enum class Outcome { Completed, FuelEmpty, TimedOut, Crashed, Lost, Undecided };
const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Completed:
            return "completed";
        case Outcome::FuelEmpty:
            return "fuel empty";
        case Outcome::TimedOut:
            return "timed out";
        case Outcome::Crashed:
            return "crashed";
        case Outcome::Lost:
            return "lost";
        case Outcome::Undecided:
            break;
    }
    return "undecided";
}

class StationCheck : public PlanetFixture, public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { Register(); }

    // The planet's level, read from its scene.
    std::vector<game::HUDState> Layouts(int planet) {
        Open();
        save->Write({3, planet, planet, 0, 0, 0, 0, JetsUnlockedOn(planet)});
        world->LoadSceneNow(SceneOf(planet));
        std::vector<game::HUDState> out = world->FindComponent<game::Level>()->hudStates;
        Close();
        return out;
    }

    // One station from the planet's main menu, the autopilot at the controls, to its first end.
    Outcome Fly(int planet, int station, int jet, tools::FlightOptions flight, bool withoutFuelCells) {
        Open();
        save->Write({3, planet, planet, station, 0, jet, jet, std::max(jet, JetsUnlockedOn(planet))});
        world->LoadSceneNow(SceneOf(planet));
        if (withoutFuelCells) {
            std::vector<engine::Object*> cells;
            std::vector<engine::Object*> open;
            for (std::size_t i = 0; i < world->rootCount(); ++i) open.push_back(world->root(i));
            while (!open.empty()) {
                engine::Object* o = open.back();
                open.pop_back();
                if (o->tag() == "Fuel Cell") cells.push_back(o);
                for (std::size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
            }
            EXPECT_FALSE(cells.empty());
            for (engine::Object* cell : cells) world->DestroyImmediate(cell);
        }
        tools::Autopilot pilot(flight);
        Outcome outcome = Outcome::Undecided;
        const float dt = jet >= 2 ? kFastJetDt : kDt;
        for (int frame = 0; frame < static_cast<int>(kStationSeconds / dt) && outcome == Outcome::Undecided;
             ++frame) {
            pilot.BeforeFrame(*world, dt * world->time().timeScale);
            world->Frame(dt);
            if (Count("Actual Distance -> ") > 0)
                outcome = Outcome::Completed;
            else if (log.Contains("OnFuelEmpty()"))
                outcome = Outcome::FuelEmpty;
            else if (log.Contains("On Ship Crashed()"))
                outcome = Outcome::Crashed;
            else if (log.Contains("OnShipMissedTrack()"))
                outcome = Outcome::Lost;
            else if (Text("Canvas/RetryPanel/Text") == "Timed Out!")
                outcome = Outcome::TimedOut;
        }
        Close();
        return outcome;
    }
};

// Siltra goes furthest on a tank: where it runs dry, every jet does.
TEST_P(StationCheck, EveryStationThatBurnsFuelFailsWithoutItsFuelCells) {
    const int planet = GetParam();
    const std::vector<game::HUDState> layouts = Layouts(planet);
    for (std::size_t s = 0; s < layouts.size(); ++s) {
        if (layouts[s] < game::HUDState::FUEL) continue;
        const Outcome o = Fly(planet, static_cast<int>(s), 2, {}, true);
        EXPECT_EQ(o, Outcome::FuelEmpty) << SceneOf(planet) << " station " << s << ": " << Name(o);
    }
}

// Orvel is the slowest jet, and Dax cruises at Orvel's boosted speed: a countdown is meant to
// need Orvel's boost.
TEST_P(StationCheck, EveryCountdownFailsWithoutTheBoost) {
    const int planet = GetParam();
    const std::vector<game::HUDState> layouts = Layouts(planet);
    tools::FlightOptions noBoost;
    noBoost.useBoost = false;
    int countdowns = 0;
    for (std::size_t s = 0; s < layouts.size(); ++s) {
        if (layouts[s] != game::HUDState::FUEL_BOOST_TIMER) continue;
        ++countdowns;
        const Outcome o = Fly(planet, static_cast<int>(s), 0, noBoost, false);
        EXPECT_EQ(o, Outcome::TimedOut) << SceneOf(planet) << " station " << s << ": " << Name(o);
    }
    if (planet >= 2) {
        EXPECT_GT(countdowns, 0) << "a countdown on every planet from the third";
    }
}

INSTANTIATE_TEST_SUITE_P(Game, StationCheck, ::testing::Range(1, 6),
                         [](const auto& info) { return SceneOf(info.param); });

}  // namespace
}  // namespace test
