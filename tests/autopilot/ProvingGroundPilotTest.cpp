// The autopilot flies the proving ground to its checkpoint through the on-screen controls, with
// hazards put in its way: it shifts round them, jumps what fills every lane, keeps to shifts
// where there is no jump button, and everything it does reaches the jet through the input hub.

#include <string>
#include <vector>

#include "game/level/Level.h"
#include "tests/autopilot/PilotedFlight.h"

namespace test {
namespace {

using engine::Vec3;
using game::HUDState;

struct Placed {
    const char* prefab;
    Vec3 at;
};

struct Case {
    const char* name;
    std::vector<Placed> added;
    int jet = 0;
    HUDState layout = HUDState::FUEL_BOOST;
    bool needsShift = false;  // it cannot get through without one
    bool needsJump = false;
};

class ProvingGroundPilot : public PilotedFlight {
protected:
    void FlyEach(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            SetUp();
            driver->jetIndex = c.jet;
            driver->level->hudStates[0] = c.layout;
            for (const Placed& p : c.added) Place(p.prefab, p.at);
            tools::Autopilot pilot;

            EXPECT_TRUE(FlyPiloted(pilot));
            EXPECT_FALSE(log.Contains("Missed Track"));
            EXPECT_EQ(log.Count("onShipCrashed"), 0);
            // Every press it logged reached the input hub, and nothing else did.
            EXPECT_EQ(hub.taps,
                      LogCountStarting("Autopilot: press left") + LogCountStarting("Autopilot: press right"));
            EXPECT_EQ(hub.jumps, LogCountStarting("Autopilot: press jump"));
            EXPECT_EQ(hub.boostPresses, LogCountStarting("Autopilot: hold boost"));
            if (c.needsShift) {
                EXPECT_GT(hub.taps, 0);
            }
            if (c.needsJump) {
                EXPECT_GT(hub.jumps, 0);
            }
            if (c.layout == HUDState::ARROWS) {
                EXPECT_EQ(hub.jumps + hub.boostPresses, 0);
            }
            if (c.layout == HUDState::FUEL_BOOST) {
                EXPECT_EQ(log.Count("onFuelCollected"), 2);  // it needs both
            }
            TearDown();
            log.Clear();
        }
    }
};

TEST_F(ProvingGroundPilot, EachJetFliesTheStationAsLaidOut) {
    FlyEach({{"Orvel", {}, 0}, {"Dax", {}, 1}, {"Siltra", {}, 2}});
}

TEST_F(ProvingGroundPilot, GoesRoundAHazardOnItsTrack) {
    FlyEach({
        {"an obstacle", {{"Obstacle", {0, 0, 900}}}, 0},
        {"a laser", {{"Laser", {0, 0, 900}}}, 0},
        {"a mine", {{"Mine", {0, 0, 1300}}}, 0},
        {"an obstacle, arrows only", {{"Obstacle", {0, 0, 900}}}, 0, HUDState::ARROWS, true, false},
    });
}

TEST_F(ProvingGroundPilot, JumpsWhatFillsEveryLane) {
    FlyEach({
        {"obstacles",
         {{"Obstacle", {0, 0, 1300}}, {"Obstacle", {-20, 0, 1300}}},
         0,
         HUDState::FUEL_BOOST,
         false,
         true},
        {"lasers",
         {{"Laser", {0, 0, 1300}}, {"Laser", {-20, 0, 1300}}},
         2,
         HUDState::FUEL_BOOST,
         false,
         true},
    });
}

// A fast window's frames are a few milliseconds, and uneven, so the flight looked ahead last time
// never quite matches and each search starts afresh: the pilot's look-ahead must not fly the jet
// in steps that short, nor search every few of them, or its searches make the long frames.
TEST_F(ProvingGroundPilot, ThinksNoHarderForShortFrames) {
    struct Run {
        float dt;
        double stepsPerSecond = 0;
    };
    std::vector<Run> runs{{1.0f / 60}, {1.0f / 300}};
    for (Run& r : runs) {
        SCOPED_TRACE(r.dt);
        SetUp();
        tools::Autopilot pilot;
        const int limit = static_cast<int>(60 / r.dt);
        EXPECT_TRUE(FlyPiloted(pilot, limit, r.dt, 0.2f));
        EXPECT_EQ(log.Count("onShipCrashed"), 0);
        r.stepsPerSecond = static_cast<double>(pilot.flight().framesSimulated()) / world.time().time;
        TearDown();
        log.Clear();
    }
    EXPECT_GT(runs[0].stepsPerSecond, 0);
    EXPECT_LT(runs[1].stepsPerSecond, runs[0].stepsPerSecond * 1.5);
}

}  // namespace
}  // namespace test
