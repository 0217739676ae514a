// The level description: the last-station test, the accessors' refusal of stations outside
// their arrays, loading from a scene file, and how the frame loop treats that refusal.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "../core/ContentDir.h"
#include "engine/core/Engine.h"
#include "game/level/Level.h"
#include "game/level/LevelComponents.h"

namespace game {
namespace {

// Components cannot be copied: filled in place.
void ThreeStations(Level& level) {
    level.planetName = "T.I.R.O";
    // The empty middle name is a valid entry: it must be returned as it is, not taken for a
    // missing station.
    level.stationNames = {"Alpha", "", "Gamma"};
    // Resizing leaves three empty references, so a test can tell an entry that is there but unset
    // from a station outside the array.
    level.checkPoints.resize(3);
    level.hudStates = {HUDState::ARROWS, HUDState::FUEL, HUDState::FUEL_BOOST_TIMER};
    level.timerSeconds = {0, 0, 45};
    level.hintPanels.resize(3);
    level.passengerShips.resize(3);
}

TEST(LevelTest, LastStationIsExactlyTheOneBeforeTheCount) {
    Level three;
    ThreeStations(three);
    struct Case {
        int station;
        bool last;
    };
    // Station 3 is one past the end and -1 one before the start. Both are simply not the last
    // station; this question does not throw as the accessors do.
    for (Case c : {Case{0, false}, Case{1, false}, Case{2, true}, Case{3, false}, Case{-1, false}}) {
        SCOPED_TRACE("station " + std::to_string(c.station));
        EXPECT_EQ(three.IsLastStation(c.station), c.last);
    }
    Level one;
    one.stationNames = {"Only"};
    EXPECT_TRUE(one.IsLastStation(0));
    // With no stations there is no last one, so station 0 must not qualify.
    EXPECT_FALSE(Level().IsLastStation(0));
}

TEST(LevelTest, AccessorsReadTheStationsEntry) {
    Level level;
    ThreeStations(level);
    EXPECT_EQ(level.GetPlanetName(), "T.I.R.O");
    EXPECT_EQ(level.GetStationName(1), "");
    EXPECT_EQ(level.GetHudState(2), HUDState::FUEL_BOOST_TIMER);
    EXPECT_EQ(level.GetTimerSeconds(2), 45);
    // An unset entry inside the array comes back empty or null without an error; the refusal is
    // kept for the station number itself.
    EXPECT_TRUE(level.GetHintPanel(0).empty());
    EXPECT_TRUE(level.GetNewJetHint().empty());
    EXPECT_EQ(level.GetCheckPoint(1), nullptr);
    EXPECT_EQ(level.GetPassengerShips(2), nullptr);
}

TEST(LevelTest, StationsOutsideAnArrayAreRefusedNeverClampedOrWrapped) {
    Level level;
    ThreeStations(level);
    level.timerSeconds = {30};  // shorter than the station list: an authoring fault
    const std::vector<std::pair<const char*, std::function<void(int)>>> accessors = {
        {"GetStationName", [&](int s) { level.GetStationName(s); }},
        {"GetHintPanel", [&](int s) { level.GetHintPanel(s); }},
        {"GetHudState", [&](int s) { level.GetHudState(s); }},
        {"GetTimerSeconds", [&](int s) { level.GetTimerSeconds(s); }},
        {"GetCheckPoint", [&](int s) { level.GetCheckPoint(s); }},
        {"GetPassengerShips", [&](int s) { level.GetPassengerShips(s); }},
    };
    for (const auto& [name, call] : accessors) {
        // These lie outside every array here: 3 is the first past the three entries, and the
        // negative numbers catch a check that only compares with the upper end.
        for (int station : {-1, 3, 1000, std::numeric_limits<int>::min()}) {
            SCOPED_TRACE(std::string(name) + "(" + std::to_string(station) + ")");
            EXPECT_THROW(call(station), engine::AuthoringError);
        }
    }
    // Station 0 still has its entry in the shortened array. Station 1 is in the station list but
    // not in timerSeconds, so the check has to use the size of the array being read.
    EXPECT_EQ(level.GetTimerSeconds(0), 30);
    // Caught by hand because the text matters too: it must name the array and its size, so that
    // the faulty scene field can be found.
    try {
        level.GetTimerSeconds(1);
        FAIL() << "no error";
    } catch (const engine::AuthoringError& e) {
        EXPECT_EQ(std::string(e.what()), "Level: station 1 is outside timerSeconds (1 entries)");
    }
}

TEST(LevelTest, ToStringNamesThePlanetAndItsStations) {
    Level level;
    ThreeStations(level);
    EXPECT_EQ(level.ToString(), "Level : Planet- T.I.R.O Station- [Alpha, , Gamma]");
    EXPECT_EQ(Level().ToString(), "Level : Planet-  Station- []");
}

// Asks the level for a station each frame, as the level controller would.
class StationReader final : public engine::Component {
public:
    STARLANE_COMPONENT(StationReader);
    engine::Ref<Level> level;
    int station = 0;
    // Counted only after the level has answered, so it tells how many updates ran to their end. It
    // is not described as a field, so a scene cannot set it.
    int reads = 0;
    static void Describe(engine::ComponentType<StationReader>& t) {
        t.field("level", &StationReader::level).field("station", &StationReader::station);
    }

protected:
    void OnUpdate() override {
        level->GetHudState(station);
        ++reads;
    }
};

class LevelSceneTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the world goes first, while the content folder
    // and the log capture still exist.
    test::ContentDir content;
    engine::LogCapture log;
    engine::World world;

    void SetUp() override {
        // Both registrations must come before the scene is loaded, because the scene file names
        // its components by type.
        RegisterLevelComponents();
        engine::ComponentRegistry::Get().Register<StationReader>();
        // The HUD states are given once by name and once by number, where 4 must read as
        // FUEL_BOOST_TIMER. References are given by object name, and null leaves the entry empty
        // but still counted, which keeps the arrays as long as the station list.
        content.Scene("Planet", R"({"objects": [
            {"name": "Check Point 0", "position": [0, 0, 10]},
            {"name": "Check Point 1", "position": [20, 0, 500], "rotation": [0, 90, 0]},
            {"name": "Level", "components": [{"type": "Level", "jetRecommended": 2, "isDarkLevel": true,
              "planetName": "O.B.A", "destinationPlanetName": "B.E.L.O.R.I.N.D",
              "stationNames": ["One", "Two"], "checkPoints": ["Check Point 0", "Check Point 1"],
              "hudStates": ["JUMP", 4], "timerSeconds": [0, 60], "hintPanels": [null, null],
              "passengerShips": [null, "Check Point 0"]}]},
            {"name": "Reader", "components": [{"type": "StationReader", "level": "Level", "station": 0}]}
        ]})");
        world.LoadSceneNow("Planet");
    }
};

TEST_F(LevelSceneTest, LoadsFromASceneFileWithLayoutsByNameOrNumber) {
    auto* level = world.FindComponent<Level>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->jetRecommended, 2);
    EXPECT_TRUE(level->isDarkLevel);
    EXPECT_EQ(level->destinationPlanetName, "B.E.L.O.R.I.N.D");
    EXPECT_EQ(level->GetHudState(0), HUDState::JUMP);
    EXPECT_EQ(level->GetHudState(1), HUDState::FUEL_BOOST_TIMER);
    EXPECT_EQ(level->GetTimerSeconds(1), 60);
    ASSERT_NE(level->GetCheckPoint(1), nullptr);
    EXPECT_EQ(level->GetCheckPoint(1)->position(), (engine::Vec3{20, 0, 500}));
    EXPECT_EQ(level->GetPassengerShips(0), nullptr);
    // Any object can fill the entry, so the first checkpoint serves as the passenger ship; the
    // same object must come back, not a copy.
    EXPECT_EQ(level->GetPassengerShips(1), world.Find("Check Point 0"));
    EXPECT_TRUE(level->IsLastStation(1));
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(LevelSceneTest, ABadStationAbandonsTheCallingCallbackAndIsLogged) {
    auto* reader = world.FindComponent<StationReader>();
    // A good frame first shows that the reader works and logs nothing, so the error counted below
    // can only come from the bad station.
    world.Frame(0.02f);
    EXPECT_EQ(reader->reads, 1);
    EXPECT_EQ(log.ErrorCount(), 0);

    reader->station = 2;  // as if the progress record pointed past the planet's stations
    // The accessor throws inside OnUpdate. The world catches it, so Frame returns normally and the
    // error appears in the log instead of reaching the test.
    world.Frame(0.02f);
    EXPECT_EQ(reader->reads, 1);  // the rest of the update never ran
    EXPECT_EQ(log.ErrorCount(), 1);
    // The count alone would accept any error; the text shows that it was the station's refusal
    // that got logged.
    bool named = false;
    for (const auto& line : log.lines())
        if (line.level == engine::LogLevel::Error &&
            line.text.find("station 2 is outside hudStates") != std::string::npos)
            named = true;
    EXPECT_TRUE(named);

    // With a valid station again the same component is updated in the next frame, so one failed
    // callback does not disable it.
    reader->station = 1;
    world.Frame(0.02f);
    EXPECT_EQ(reader->reads, 2);  // the frame loop went on
}

}  // namespace
}  // namespace game
