// The jet flown in the proving ground: the whole station with no input (meeting the dark area,
// the pickups and the finish), then the ramp-up, the approach to the checkpoint, the stop ramp, straight
// flight past a path's end, the loss of a falling jet and a frozen time scale, each from a real flight.

#include <algorithm>
#include <cstdio>
#include <vector>

#include "tests/scenarios/ProvingGroundFlight.h"

namespace test {
namespace {

using game::ActiveState;
using game::JumpState;
using game::Spaceship;

// Reduces the log to the flight's events, in the order they came. Comparing the result with a full
// list then catches an event that is missing, doubled, extra or out of place, which single
// Contains checks would not. The flights below use no keys; they act by direct calls on the jet
// and the world.
std::vector<std::string> EventLines(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& t : log.texts())
        if (t.rfind("on", 0) == 0 || t == "Start Ship()") out.push_back(t);
    return out;
}

TEST_F(ProvingGroundFlight, AStationFlownWithNoInputEndsAtRestAtTheCheckpoint) {
    // The driver makes the jet in the first frame; before it, Jet() would throw.
    Frames(1);
    Spaceship& jet = Jet();
    float top = 0;
    ASSERT_TRUE(FramesUntil(
        [&] {
            top = std::max(top, jet.speed());
            // A jet that hasn't started is IDLE too. The distance flown tells the rest at the end
            // from the wait at the beginning.
            return jet.activeState() == ActiveState::IDLE && jet.GetDistanceTravelled() > 0;
        },
        60 * 60));
    // Along track C: the dark stretch, both fuel cells and the boost capsule, each met once.
    EXPECT_EQ(EventLines(log),
              (std::vector<std::string>{"Start Ship()", "onEnterDarkArea", "onFuelCollected",
                                        "onExitDarkArea", "onBoostCollected", "onFuelCollected",
                                        "onFinishReached", "onSubLevelComplete"}));
    EXPECT_EQ(log.Count("ENTER DARK AREA !!"), 1);
    for (const char* gone :
         {"Dark Area Zone", "Exit Dark Area", "Fuel Cell 1", "Fuel Cell 2", "Boost Capsule"}) {
        SCOPED_TRACE(gone);
        EXPECT_EQ(world.FindPath(gone), nullptr);
    }
    EXPECT_FALSE(log.Contains("onFuelEmpty"));
    // Collecting the capsule fills the gauge but doesn't boost by itself, so the speed never
    // passes cruise.
    EXPECT_EQ(top, jet.cruiseSpeed);
    const float rest = engine::Distance(jet.object().position(), CheckPoint());
    std::printf("rest distance from the checkpoint: %.4f units after %.2f units flown (%d shown)\n", rest,
                jet.GetDistanceTravelled(), jet.GetTotalDistanceInUnits());
    EXPECT_LE(rest, 0.4f);
    EXPECT_EQ(jet.speed(), 0);
    EXPECT_EQ(jet.GetTotalDistanceInUnits(), Spaceship::DistanceInUnits(jet.GetDistanceTravelled()));

    // At rest it stays put.
    const engine::Vec3 at = jet.object().position();
    Frames(60);
    EXPECT_EQ(jet.object().position(), at);
    EXPECT_EQ(log.Count("onSubLevelComplete"), 1);
}

TEST_F(ProvingGroundFlight, EveryJetOfTheCatalogueFliesTheStation) {
    for (int index : {1, 2, 3}) {
        SCOPED_TRACE("jet " + std::to_string(index));
        // A world of its own for each jet, stepped directly because Frame() drives the fixture's
        // world.
        engine::World w;
        w.LoadSceneNow("ProvingGround");
        auto* d = w.FindComponent<tools::ProvingGroundDriver>();
        // Set before the first frame, in which the driver makes the jet.
        d->jetIndex = index;
        w.Frame(kDt);
        ASSERT_NE(d->jet(), nullptr);
        Spaceship& jet = *d->jet();
        for (int i = 0;
             i < 60 * 60 && !(jet.activeState() == ActiveState::IDLE && jet.GetDistanceTravelled() > 0); ++i)
            w.Frame(kDt);
        // Also catches a jet that ran out of frames, since it would not be standing at the
        // checkpoint.
        EXPECT_LE(
            engine::Distance(jet.object().position(), w.FindPath("Station End/Check Point")->position()),
            0.4f);
    }
    // The one log gathers the lines of all three worlds, one completion from each.
    EXPECT_EQ(log.Count("onSubLevelComplete"), 3);
}

TEST_F(ProvingGroundFlight, TheFirstContactLocksTheStandingJetUprightOnTrackC) {
    Spaceship& jet = SpawnHeld();
    EXPECT_EQ(jet.activeState(), ActiveState::IDLE);
    EXPECT_EQ(jet.jumpState(), JumpState::LOCKED);
    EXPECT_EQ(jet.currentPathComponent(), world.Find("Track C")->GetComponent<engine::PathCreator>());
    // The distance along the path equals the jet's z of 10, as the track runs straight along z
    // from 0 here.
    EXPECT_NEAR(jet.distanceOnPath(), 10, 1e-3f);
    EXPECT_NEAR(engine::Distance(jet.object().up(), engine::vec3::up), 0, 1e-5f);
    EXPECT_NEAR(engine::Distance(jet.object().forward(), engine::vec3::forward), 0, 1e-5f);
    EXPECT_NEAR(engine::Distance(jet.object().position(), {0, 0, 10}), 0, 1e-4f);
}

TEST_F(ProvingGroundFlight, SpeedRampsToCruiseInTwoSecondsWithTheEngineSound) {
    Spaceship& jet = SpawnHeld();
    jet.StartShip();
    world.Frame(kDt);
    EXPECT_EQ(jet.speed(), 0);  // the ramp starts from standstill
    Frames(59);                 // one second of frames
    auto* sound = jet.audioSource.get();
    ASSERT_NE(sound, nullptr);
    EXPECT_NEAR(jet.speedTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(sound->volume(), 0.5f, 1e-5f);
    // The speed lags the ramp by one frame, because each frame uses the ramp's value from before
    // its own step. After 60 frames speedTime is 60 / 120 = 0.5, while the speed is 80 * 59 / 120
    // = 39.33.
    EXPECT_NEAR(jet.speed(), jet.cruiseSpeed * 59 / 120, 1e-3f);

    float top = 0;
    for (int i = 0; i < 64; ++i) {  // two seconds, and a few frames for the float sums
        world.Frame(kDt);
        top = std::max(top, jet.speed());
    }
    EXPECT_EQ(jet.speed(), jet.cruiseSpeed);
    EXPECT_EQ(top, jet.cruiseSpeed);
    EXPECT_EQ(sound->volume(), 1);  // saturates while speedTime grows on
    EXPECT_GT(jet.speedTime(), 1);
}

TEST_F(ProvingGroundFlight, ApproachSlowsWithTheRemainingDistanceAndRaisesOnlyAtRest) {
    Spaceship& jet = SpawnHeld();
    jet.StartShip();
    ASSERT_TRUE(FramesUntil([&] { return jet.activeState() == ActiveState::FINISH; }, 60 * 40));
    EXPECT_EQ(jet.finishPosition(), CheckPoint());
    EXPECT_NEAR(jet.stopDistance(), 60, 1e-4f);

    bool sawMidway = false;
    // Starts at a value the jet can't have at rest, so a callback that never ran can't pass for a
    // speed of 0. The state below starts at IDLE for the same reason.
    float restSpeedInCall = -1;
    ActiveState stateInCall = ActiveState::IDLE;
    jet.onSubLevelComplete.Subscribe(&jet, "probe", [&] {
        restSpeedInCall = jet.speed();
        stateInCall = jet.activeState();
    });
    while (jet.activeState() == ActiveState::FINISH) {
        // Taken before the frame, since the frame sets its speed from the distance left at its
        // start.
        const float d = engine::Distance(jet.object().position(), CheckPoint());
        world.Frame(kDt);
        // The frame that ends the approach sets the speed to 0, which the ramp's formula doesn't
        // give.
        if (jet.activeState() != ActiveState::FINISH) break;
        // From 80 at 60 units down to 5 at the checkpoint; halfway, at 30, it is 42.5. The floor
        // of 5 keeps the jet moving until it arrives, where a ramp down to 0 would only creep
        // closer.
        ASSERT_NEAR(jet.speed(), engine::Lerp(5, 80, d / 60), 1e-3f);
        // Near the middle the jet moves about 0.7 units a frame, so a window 2 units wide can't be
        // stepped over.
        if (std::abs(d - 30) < 1) {
            sawMidway = true;
            EXPECT_NEAR(jet.speed(), 42.5f + 75 * (d - 30) / 60, 1e-3f);
        }
        ASSERT_GT(jet.speed(), 4.99f);
    }
    EXPECT_TRUE(sawMidway);
    EXPECT_EQ(restSpeedInCall, 0);
    // The event is raised with the speed already 0 but the state still FINISH; IDLE follows only
    // after the listeners have run.
    EXPECT_EQ(stateInCall, ActiveState::FINISH);
    EXPECT_EQ(jet.activeState(), ActiveState::IDLE);
    EXPECT_LE(engine::Distance(jet.object().position(), CheckPoint()), 0.4f);
}

TEST_F(ProvingGroundFlight, StopRampBrakesFromCruiseToRestInUnderOneAndAHalfSeconds) {
    Spaceship& jet = SpawnHeld();
    jet.StartShip();
    Frames(180);
    ASSERT_EQ(jet.speed(), 80);
    jet.StopShip();
    EXPECT_TRUE(log.Contains("Spaceship: StopShip()"));
    Frames(31);  // the first braking frame still runs at 80; half a second of ramp after it
    // 30 frames at 0.7 a second take off 0.35 of cruise: 80 * 0.65 = 52.
    EXPECT_NEAR(jet.speed(), 52, 1e-3f);

    int frames = 31;
    while (jet.activeState() == ActiveState::STOP && frames < 200) {
        world.Frame(kDt);
        ++frames;
    }
    EXPECT_EQ(jet.activeState(), ActiveState::IDLE);
    // The full ramp lasts 1 / 0.7 = 1.43 s, plus the first frame at full speed. Two frames of
    // tolerance cover the rounding to whole frames.
    EXPECT_NEAR(frames * kDt, 1 / 0.7f + kDt, 2 * kDt);
    EXPECT_EQ(log.Count("Spaceship: Ship Stopped"), 1);
    const engine::Vec3 at = jet.object().position();
    Frames(30);
    EXPECT_EQ(jet.object().position(), at);
}

TEST_F(ProvingGroundFlight, PastThePathsEndTheJetFliesStraightOn) {
    // A jet on track R, whose stoppers are taken away: nothing ends the flight at the path's end.
    engine::Object* trackR = world.Find("Track R");
    Frames(1);
    for (std::size_t i = 0; i < trackR->childCount(); ++i)
        if (trackR->child(i)->CompareTag("Track Stopper")) world.Destroy(trackR->child(i));
    // A second jet beside the driver's, placed directly on track R near its end so that no shift
    // is needed.
    engine::Object* clone = world.Instantiate(engine::TemplateRef{"Jet0"}, {20, 0, 720}, engine::kIdentity);
    auto* jet = clone->GetComponent<Spaceship>();
    // Gives the new jet its first contact with the track, which locks it to the path.
    Frames(2);
    ASSERT_EQ(jet->currentPathComponent(), trackR->GetComponent<engine::PathCreator>());
    jet->StartShip();
    ASSERT_TRUE(FramesUntil([&] { return clone->position().z > 950; }, 60 * 10));
    EXPECT_TRUE(jet->HasReachedPathEnd(jet->distanceOnPath()));
    EXPECT_EQ(jet->speed(), 80);
    EXPECT_NEAR(clone->position().x, 20, 1e-3f);
    EXPECT_NEAR(clone->position().y, 0, 1e-3f);
    EXPECT_NEAR(engine::Distance(clone->forward(), engine::vec3::forward), 0, 1e-5f);
    const float z = clone->position().z;
    world.Frame(kDt);
    // Past the end the step is the same as on the track: 80 / 60 = 1.33 units a frame.
    EXPECT_NEAR(clone->position().z - z, 80 * kDt, 1e-3f);
}

TEST_F(ProvingGroundFlight, AJetFallingFortyUnitsBelowItsPathIsLost) {
    Spaceship& jet = SpawnHeld();
    jet.StartShip();
    // Two and a half seconds, past the two of the ramp, so the jet falls at a flight speed of 80
    // and the drift of 40 below is half of it.
    Frames(150);
    int missed = 0;
    engine::Vec3 velocity{0, 0, 0};
    jet.onShipMissedTrack.Subscribe(&jet, "probe", [&] {
        ++missed;
        EXPECT_EQ(jet.activeState(), ActiveState::CRASH);
        velocity = jet.spaceShipBody()->velocity();
    });
    jet.setJumpState(JumpState::FREE);  // as if it had jumped off and found nothing below
    ASSERT_TRUE(FramesUntil([&] { return missed > 0; }, 120));
    EXPECT_EQ(missed, 1);
    EXPECT_EQ(log.Count("Missed Track"), 1);
    EXPECT_EQ(log.Count("onShipMissedTrack"), 1);
    EXPECT_EQ(jet.shiftState(), game::ShiftState::MISSED);
    EXPECT_LT(jet.jumpVector().y, -40);
    EXPECT_NEAR(velocity.x, 0, 1e-4f);
    EXPECT_LT(velocity.y, -30);          // a third of the fall speed, downwards
    EXPECT_NEAR(velocity.z, 40, 1e-3f);  // half the flight speed, forwards
    EXPECT_TRUE(jet.spaceShipBody()->useGravity);

    // Physics carries it from here: it keeps falling and drifting, no motion step moves it.
    const engine::Vec3 lost = jet.object().position();
    Frames(60);
    EXPECT_LT(jet.object().position().y, lost.y - 20);
    EXPECT_GT(jet.object().position().z, lost.z + 30);
    // A second at 40 gives about 40 units. A motion step still running at 80 would go well past
    // this upper bound.
    EXPECT_LT(jet.object().position().z, lost.z + 45);
    EXPECT_EQ(missed, 1);
}

TEST_F(ProvingGroundFlight, MissingTheTrackOutsideFlightOnlyMarksTheLane) {
    Spaceship& jet = SpawnHeld();
    // The same throw and spin as a miss to the right in flight, but on a standing jet: the lane is
    // marked and the line logged, with no event, no crash and no gravity.
    jet.MissedTrack({40, 0, 0}, {0, 0, -4});
    EXPECT_EQ(jet.shiftState(), game::ShiftState::MISSED);
    EXPECT_EQ(jet.activeState(), ActiveState::IDLE);
    EXPECT_EQ(log.Count("Missed Track"), 1);
    EXPECT_EQ(log.Count("onShipMissedTrack"), 0);
    EXPECT_FALSE(jet.spaceShipBody()->useGravity);
}

TEST_F(ProvingGroundFlight, TimeScaleZeroFreezesTheStartDelayTheRampAndTheMotion) {
    Frames(30);  // half of the driver's one-second delay
    Spaceship& jet = Jet();
    world.SetTimeScale(0);
    // Five seconds of frames, far more than the half second left of the delay, so a delay that
    // ignored the time scale would run out here.
    Frames(300);
    EXPECT_EQ(jet.activeState(), ActiveState::IDLE);
    EXPECT_FALSE(log.Contains("Start Ship()"));

    world.SetTimeScale(1);
    // The wait goes on where it stopped: about 30 frames remain, and 40 allows a few more.
    ASSERT_TRUE(FramesUntil([&] { return jet.activeState() == ActiveState::START; }, 40));
    Frames(60);
    const engine::Vec3 at = jet.object().position();
    // Taken one second into the flight, halfway up the ramp, so that both speed and position would
    // change if time went on.
    const float speed = jet.speed(), ramp = jet.speedTime(), flown = jet.GetDistanceTravelled();
    ASSERT_GT(speed, 0);
    world.SetTimeScale(0);
    Frames(300);
    // Compared exactly, as a frame of zero length must add nothing at all, not even a rounding
    // error.
    EXPECT_EQ(jet.object().position(), at);
    EXPECT_EQ(jet.speedTime(), ramp);
    EXPECT_EQ(jet.GetDistanceTravelled(), flown);

    world.SetTimeScale(1);
    Frames(2);
    EXPECT_GT(jet.object().position().z, at.z);
    EXPECT_GT(jet.speedTime(), ramp);
}

}  // namespace
}  // namespace test
