// The proving ground flown with keys through the real input hub: shifts that lock onto the
// next track or lose the jet, jumps that land, crashes on each hazard, the boost and its fade,
// and an empty tank braking the jet to rest.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "tests/scenarios/ProvingGroundFlight.h"

namespace test {
namespace {

using engine::Key;
using engine::Vec3;
using game::ActiveState;
using game::JumpState;
using game::ShiftState;
using game::Spaceship;

// Keys reach the jet in two ways here. Tests that start with Flying() press a key when the jet
// reaches a given z, so they hold whatever frame that falls on. The boost tests name exact frames
// in a script and so keep the driver's own timed start. In both, the test then steps frames until
// a state shows, within a limit that turns a jet that never gets there into a failure.
class ProvingGroundInput : public ProvingGroundFlight {
protected:
    // The jet in flight on track C, started by the driver (fuel gauge running).
    Spaceship& Flying() {
        Spaceship& jet = SpawnHeld();
        // SpawnHeld has moved the timed start out of reach, so the flight begins at this call and
        // not a second later.
        driver->StartJet();
        return jet;
    }
    float Z() { return Jet().object().position().z; }
    // Flies on until the jet is past z, then taps the key.
    void TapAt(float z, Key key) {
        // A failed assertion leaves only this helper; the calling test runs on. The jet stops at
        // the first frame at or past z, so the tap can come up to one frame's travel late, about
        // 1.3 units at a speed of 80.
        ASSERT_TRUE(FramesUntil([&] { return Z() >= z; }, 60 * 60)) << "never reached z " << z;
        Tap(key);
    }
    // Used to compare by identity with the path the jet is on. The result of Find is used
    // unchecked, so the track must exist in the scene.
    engine::PathCreator* Path(const char* track) {
        return world.Find(track)->GetComponent<engine::PathCreator>();
    }
};

TEST_F(ProvingGroundInput, AShiftRightLocksOntoTheNeighbouringTrack) {
    Spaceship& jet = Flying();
    TapAt(240, Key::Right);
    EXPECT_EQ(jet.shiftState(), ShiftState::SHIFTING);
    float laneAtTouch = 0;
    ASSERT_TRUE(FramesUntil([&] { return jet.shiftState() != ShiftState::SHIFTING; }, 60));
    // Read straight after the frame that ended SHIFTING, before the locking moves the offset
    // further.
    laneAtTouch = jet.laneVector().x;
    EXPECT_EQ(jet.shiftState(), ShiftState::LOCKING);
    EXPECT_EQ(jet.currentPathComponent(), Path("Track R"));
    // Touched with the offset a little past 14: now measured from track R.
    EXPECT_GT(laneAtTouch, 13.9f - 20);
    EXPECT_LT(laneAtTouch, 15.0f - 20);
    // The target goes back to zero together with the change of path: on track R, the lane to reach
    // is the track's own middle.
    EXPECT_EQ(jet.shiftToLane(), engine::vec3::zero);

    ASSERT_TRUE(FramesUntil([&] { return jet.shiftState() == ShiftState::LOCKED; }, 60));
    EXPECT_EQ(jet.laneVector().x, 0);
    EXPECT_NEAR(jet.object().position().x, 20, 1e-3f);
    EXPECT_EQ(jet.activeState(), ActiveState::START);
    EXPECT_FALSE(log.Contains("Missed Track"));
}

struct MissCase {
    const char* name;
    std::vector<std::pair<float, Key>> taps;  // at z, key
    float sideways;                           // expected velocity along the jet's x
    float roll;                               // expected spin about its forward axis
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of its
// raw bytes.
void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface only adds the parameter; the test base already comes from the fixture, so
// TestWithParam would bring in a second one.
class ProvingGroundMiss : public ProvingGroundInput, public ::testing::WithParamInterface<MissCase> {};

TEST_P(ProvingGroundMiss, AShiftIntoEmptySpaceLosesTheJet) {
    const MissCase& c = GetParam();
    Spaceship& jet = Flying();
    int missed = 0;
    Vec3 velocity, spin;
    // The velocity and spin are copied inside the call, as the jet is thrown off, because physics
    // may change them in later steps.
    jet.onShipMissedTrack.Subscribe(&jet, "probe", [&] {
        ++missed;
        velocity = jet.spaceShipBody()->velocity();
        spin = jet.spaceShipBody()->angularVelocity();
    });
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
        TapAt(c.taps[i].first, c.taps[i].second);
        // Every tap but the last has to end on a track before the next one counts. The last shift
        // is the one that finds nothing, so waiting for LOCKED there would fail.
        if (i + 1 < c.taps.size()) {
            ASSERT_TRUE(FramesUntil([&] { return jet.shiftState() == ShiftState::LOCKED; }, 120));
        }
    }
    ASSERT_TRUE(FramesUntil([&] { return missed > 0; }, 60));
    EXPECT_EQ(jet.activeState(), ActiveState::CRASH);
    EXPECT_EQ(jet.shiftState(), ShiftState::MISSED);
    // The loss comes at the full lane width of 20, with no track touched on the way. The sign
    // depends on the side, hence the absolute value.
    EXPECT_NEAR(std::abs(jet.laneVector().x), 20, 1e-4f);
    EXPECT_NEAR(velocity.x, c.sideways, 1e-3f);
    EXPECT_NEAR(velocity.z, jet.cruiseSpeed, 1e-3f);
    EXPECT_NEAR(spin.z, c.roll, 1e-4f);
    // A second of further flight shows that the loss is raised once and that a lost jet doesn't
    // also count as crashed.
    Frames(60);
    EXPECT_EQ(missed, 1);
    EXPECT_EQ(log.Count("onShipMissedTrack"), 1);
    EXPECT_EQ(log.Count("onShipCrashed"), 0);
}

// The signs mirror each other: a miss to the right drifts at +40 and rolls at -4, one to the left
// at -40 and +4. The second case needs two taps, since the first only takes the jet from C to L.
INSTANTIATE_TEST_SUITE_P(Shifts, ProvingGroundMiss,
                         ::testing::Values(MissCase{"RightFromCBeforeRBegins", {{60, Key::Right}}, 40, -4},
                                           MissCase{
                                               "LeftFromL", {{60, Key::Left}, {140, Key::Left}}, -40, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProvingGroundInput, AJumpRisesAndLandsBackOnTheTrack) {
    Spaceship& jet = Flying();
    TapAt(100, Key::Space);
    EXPECT_EQ(jet.jumpState(), JumpState::JUMP);
    float peak = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The condition runs before each frame and once after the last, so it also serves to
            // sample the height on every frame.
            peak = std::max(peak, jet.jumpVector().y);
            return jet.jumpState() == JumpState::LOCKED;
        },
        120));
    const float m = jet.maxJumpSpeed;
    // A throw at speed v against a constant pull g peaks at v * v / (2 * g), so 200 fits a pull of
    // 100. The tolerance of 1 leaves room for motion in whole frames.
    EXPECT_NEAR(peak, m * m / 200, 1);
    EXPECT_EQ(jet.jumpVector().y, 0);
    EXPECT_EQ(jet.currentPathComponent(), Path("Track C"));
    EXPECT_NEAR(jet.object().position().y, 0, 1e-4f);
    EXPECT_EQ(jet.activeState(), ActiveState::START);

    // Landed, it may jump again.
    Tap(Key::Space);
    EXPECT_EQ(jet.jumpState(), JumpState::JUMP);
}

TEST_F(ProvingGroundInput, AJumpWithAShiftLandsOnTheNeighbouringTrack) {
    Spaceship& jet = Flying();
    TapAt(220, Key::Space);
    Tap(Key::Right);  // while rising
    EXPECT_EQ(jet.shiftState(), ShiftState::SHIFTING);
    // Exactly 20, not close to it: the offset is held at the lane width and doesn't overshoot. On
    // the ground the same offset without a track means a miss.
    ASSERT_TRUE(FramesUntil([&] { return jet.laneVector().x == 20; }, 60));
    Frames(5);
    EXPECT_EQ(jet.shiftState(), ShiftState::SHIFTING);  // held at the full offset in the air
    EXPECT_EQ(jet.laneVector().x, 20);

    ASSERT_TRUE(FramesUntil([&] { return jet.jumpState() == JumpState::LOCKED; }, 120));
    EXPECT_EQ(jet.currentPathComponent(), Path("Track R"));
    EXPECT_EQ(jet.jumpVector().y, 0);
    EXPECT_EQ(jet.laneVector().x, 0);  // re-expressed against track R
    // Landing clears the offset, but the shift is seen as locked only after one more frame.
    Frame();
    EXPECT_EQ(jet.shiftState(), ShiftState::LOCKED);
    EXPECT_NEAR(jet.object().position().x, 20, 1e-3f);
    EXPECT_EQ(jet.activeState(), ActiveState::START);
}

struct HazardCase {
    const char* hazard;  // its object path
    float shiftAt;
    Key key;
};

// Makes failures show the hazard's path instead of the bytes of the struct.
void PrintTo(const HazardCase& c, std::ostream* os) { *os << c.hazard; }

class ProvingGroundHazard : public ProvingGroundInput, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(ProvingGroundHazard, CrashesTheJetOnceAndItExplodesLater) {
    const HazardCase& c = GetParam();
    Spaceship& jet = Flying();
    int crashed = 0;
    Vec3 velocity;
    jet.onShipCrashed.Subscribe(&jet, "probe", [&] {
        ++crashed;
        // The state must already be CRASH when the event is raised, so that listeners see a
        // crashed jet.
        EXPECT_EQ(jet.activeState(), ActiveState::CRASH);
        velocity = jet.spaceShipBody()->velocity();
    });
    TapAt(c.shiftAt, c.key);
    // Waits until the side step is over, so the crash is awaited on the neighbouring track.
    ASSERT_TRUE(FramesUntil([&] { return jet.shiftState() == ShiftState::LOCKED; }, 120));
    ASSERT_TRUE(FramesUntil([&] { return crashed > 0; }, 60 * 20));
    const engine::Object& self = jet.object();
    // In the jet's axes: a little right, 2 up, a fifth of its speed forward.
    EXPECT_NEAR(engine::Distance(velocity, self.rotation() * Vec3{80.0f / 20, 2, 80.0f / 5}), 0, 1e-3f);
    EXPECT_FALSE(self.FindChild("Explosion")->activeSelf());
    const std::string hazard = c.hazard;
    if (hazard == "Track R/Last Stopper") {
        EXPECT_TRUE(world.FindPath("Track R/Last Stopper/Sparks")->activeSelf());
    }
    if (hazard == "Mine") {
        EXPECT_NE(world.Find("Mine Explosion"), nullptr);
    }

    // The explosion is bracketed between two checks: still off 34 frames after the crash, on after
    // 38, which is 0.63 s. The mine goes in the same gap, although its own explosion was there at
    // once.
    Frames(34);  // 0.57 s
    EXPECT_FALSE(self.FindChild("Explosion")->activeSelf());
    if (hazard == "Mine") {
        EXPECT_NE(world.Find("Mine"), nullptr);
    }
    Frames(4);
    EXPECT_TRUE(self.FindChild("Explosion")->activeSelf());
    EXPECT_TRUE(self.FindChild("WhiteSmoke")->activeSelf());
    if (hazard == "Mine") {
        EXPECT_EQ(world.Find("Mine"), nullptr);
    } else {
        EXPECT_NE(world.FindPath(c.hazard), nullptr);  // hazards other than mines stay
    }

    Frames(120);  // drifting on through whatever else it meets
    EXPECT_EQ(crashed, 1);
    EXPECT_EQ(log.Count("onShipCrashed"), 1);
    EXPECT_EQ(log.Count("onShipMissedTrack"), 0);
    // A crash leaves gravity off, unlike a jet lost by falling, which gets it switched on.
    EXPECT_FALSE(jet.spaceShipBody()->useGravity);
}

// Two of the cases shift right, onto the same track. Where the shift happens decides what is hit:
// from 300 the jet meets the laser, from 705 the last stopper.
INSTANTIATE_TEST_SUITE_P(Hazards, ProvingGroundHazard,
                         ::testing::Values(HazardCase{"Obstacle", 1300, Key::Left},
                                           HazardCase{"Laser", 300, Key::Right},
                                           HazardCase{"Mine", 800, Key::Left},
                                           HazardCase{"Track R/Last Stopper", 705, Key::Right}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "Track R/Last Stopper" becomes "TrackRLastStopper".
                             std::string name;
                             for (char ch : std::string(info.param.hazard))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST_F(ProvingGroundInput, BoostReachesHalfAsFastAgainAndFadesAfterTheRelease) {
    // The driver starts the jet at frame 60; cruise speed from frame 180.
    Script(
        "200 key down LeftControl\n"
        "245 key up LeftControl\n");
    // Runs script frames 0 to 199, so the press at 200 falls in the single frame stepped below.
    Frames(200);
    Spaceship& jet = Jet();
    ASSERT_EQ(jet.speed(), jet.cruiseSpeed);
    auto* boostSound = jet.boostAudioSource.get();
    game::BoostHandler* gauge = driver->boostGauge();
    ASSERT_EQ(jet.boostHandler(), gauge);
    ASSERT_EQ(gauge->boostSlider->value(), 50);

    Frame();  // the hub raises the press in this frame
    EXPECT_TRUE(jet.hasBoostStep());
    EXPECT_TRUE(boostSound->isPlaying());
    EXPECT_TRUE(jet.boostTrail->isPlaying());
    Frames(30);
    EXPECT_EQ(jet.speed(), 1.5f * jet.cruiseSpeed);
    EXPECT_EQ(jet.boostSpeedTime(), 1);
    EXPECT_EQ(boostSound->volume(), 1);
    // The bound is a drain of 50 a second over 29 frames: 50 - 24.17 = 25.83.
    EXPECT_LT(gauge->boostSlider->value(), 50 - 50 * 29.0f / 60);

    // Frames 231 to 245, so the last of them carries the release.
    Frames(15);  // the release is raised in frame 245
    EXPECT_TRUE(jet.boostFading());
    EXPECT_FALSE(jet.boostTrail->isEmitting());
    const float left = gauge->boostSlider->value();
    float top = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            top = std::max(top, jet.speed());
            return !jet.hasBoostStep();
        },
        40));
    EXPECT_GT(jet.speed(), jet.cruiseSpeed);  // the fade's last, small share
    // The boost's share is half of 80, so 40. Fading by 2.5 of it a second takes off 40 * 2.5 / 60
    // = 1.67 a frame, and what is left at the end must be less than one such step. The whole fade
    // takes 0.4 s, or 24 frames, inside the limit of 40.
    EXPECT_LT(jet.speed(), jet.cruiseSpeed + 40 * 2.5f / 60);
    Frame();
    EXPECT_EQ(jet.speed(), jet.cruiseSpeed);
    EXPECT_LE(top, 1.5f * jet.cruiseSpeed);
    EXPECT_EQ(jet.boostSpeedTime(), 0);
    EXPECT_FALSE(boostSound->isPlaying());
    EXPECT_EQ(gauge->boostSlider->value(), left);  // no drain while fading
}

TEST_F(ProvingGroundInput, HeldBoostStopsWhenTheGaugeRunsDry) {
    Script("200 key down LeftControl\n");
    Frames(201);
    Spaceship& jet = Jet();
    game::BoostHandler* gauge = driver->boostGauge();
    // Half a gauge at 50 a second lasts about 60 frames; 90 leaves a margin.
    ASSERT_TRUE(FramesUntil([&] { return gauge->boostSlider->value() == 0; }, 90));
    EXPECT_TRUE(jet.boostFading());  // the stop ran in the frame the gauge hit 0
    EXPECT_FALSE(jet.boostTrail->isEmitting());
    ASSERT_TRUE(FramesUntil([&] { return !jet.hasBoostStep(); }, 40));
    Frame();
    EXPECT_EQ(jet.speed(), jet.cruiseSpeed);
    // Empty: the key, pressed again, does nothing.
    world.input().QueueKey(Key::LeftControl, false);
    // The script never lets go of the key. The release needs a frame of its own so that the tap
    // after it is a new press.
    Frame();
    Tap(Key::LeftControl);
    EXPECT_FALSE(jet.hasBoostStep());
}

TEST_F(ProvingGroundInput, AnEmptyTankBrakesTheJetToRest) {
    driver->startFuel = 10;  // the jet's rate is 4 a tick: 6, 2, then empty on the third tick
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("onFuelEmpty"); }, 60 * 5));
    Spaceship& jet = Jet();
    EXPECT_EQ(jet.activeState(), ActiveState::STOP);
    EXPECT_TRUE(log.Contains("Spaceship: StopShip()"));
    EXPECT_FALSE(driver->fuelGauge()->object().activeSelf());
    // The stop ramp takes 1 / 0.7 s, about 86 frames, so 100 is enough.
    ASSERT_TRUE(FramesUntil([&] { return jet.activeState() == ActiveState::IDLE; }, 100));
    EXPECT_EQ(jet.speed(), 0);
    const Vec3 at = jet.object().position();
    Frames(60);
    EXPECT_EQ(jet.object().position(), at);
    EXPECT_EQ(log.Count("onFuelEmpty"), 1);
    EXPECT_EQ(log.Count("Spaceship: Ship Stopped"), 1);
    EXPECT_FALSE(log.Contains("onShipCrashed"));
    EXPECT_LT(at.z, 300);
}

TEST_F(ProvingGroundInput, PickupsFeedTheGaugesOnce) {
    Spaceship& jet = Flying();
    game::FuelHandler* fuel = driver->fuelGauge();
    game::BoostHandler* boost = driver->boostGauge();
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("onFuelCollected"); }, 60 * 20));
    const float afterCell = fuel->fuelSlider->value();
    EXPECT_GT(afterCell, 50);  // a low bar plus 50
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("onBoostCollected"); }, 60 * 20));
    EXPECT_EQ(boost->boostSlider->value(), 100);
    // Long enough to show that neither pickup is counted again, yet short enough to end before the
    // second fuel cell, which comes after the capsule.
    Frames(30);
    EXPECT_EQ(log.Count("onFuelCollected"), 1);
    EXPECT_EQ(log.Count("onBoostCollected"), 1);
    EXPECT_EQ(world.Find("Fuel Cell 1"), nullptr);
    EXPECT_NE(world.Find("Fuel Burst"), nullptr);
    EXPECT_NE(world.Find("Boost Burst"), nullptr);
    EXPECT_EQ(jet.activeState(), ActiveState::START);
}

}  // namespace
}  // namespace test
