// The chase camera against a jet placed by the test: the menu spot, the approach and its speed
// law, the one ready report, the chase with the boost pull-back, watching after a crash or a
// lost track, frozen and slowed time, and the dark-area background.

#include <string>
#include <vector>

#include "tests/camera/CameraWorld.h"

namespace test {
namespace {

using engine::Quat;
using engine::Vec3;
using game::CameraScript;

// Drives a chase camera frame by frame and checks where it stands, where it looks, how fast it
// moves and how often it reports that it is ready. A test places the jet, gives the camera a
// command, steps some frames and compares the result with the jet's position less the camera
// offset, turned by the jet's rotation. StartCamera begins an approach, AttachCamera the chase,
// DetachCamera the watching, and SetMenuPosition returns to the menu spot. The fixture counts
// ready reports in readyCount, which the tests use both to see an approach end and to catch a
// second report.
class CameraScriptTest : public CameraWorld {
protected:
    int readyCount = 0;

    void SetUp() override {
        CameraWorld::SetUp();
        cam->onCameraReady.Subscribe(this, "count", [this] { ++readyCount; });
    }
    // Puts the jet so that the approach from the menu starts `distance` units from its end.
    void PrepareMenuApproach(float distance, float topSpeed) {
        jetObject->SetPositionAndRotation({10, 0, 300}, engine::kIdentity);
        const Vec3 ready = Vec3{10, 0, 300} - cam->offset;
        cam->mainMenuPosition = ready + Vec3{0, 0, -distance};
        cam->cameraSpeedMenu = topSpeed;
    }
};

TEST_F(CameraScriptTest, WaitsAtTheMenuSpotLookingStraightAheadOnceCreated) {
    EXPECT_EQ(cameraObject->position(), Vec3(-35, 10, -30));  // the template's menu spot
    EXPECT_EQ(cameraObject->rotation(), engine::kIdentity);
    // Moving the jet shows that the camera neither follows nor turns towards it before a command
    // is given.
    jetObject->SetPosition({0, 0, 50});
    Frames(10);
    EXPECT_EQ(cameraObject->position(), Vec3(-35, 10, -30));
    EXPECT_EQ(cameraObject->rotation(), engine::kIdentity);
}

TEST_F(CameraScriptTest, ApproachFollowsTheSpeedLawAndReportsReadyOnce) {
    PrepareMenuApproach(100, 60);
    cam->StartCamera(true);
    EXPECT_EQ(cameraObject->position(), cam->mainMenuPosition);
    EXPECT_FLOAT_EQ(cam->initDistance(), 100);
    EXPECT_EQ(cam->maxCameraSpeed(), 60);

    // The very first approach of the scene stands still on its first frame.
    Frames(1);
    EXPECT_EQ(cameraObject->position(), cam->mainMenuPosition);
    // The step is taken before the speed is worked out, so the first frame moves at the initial
    // zero and then sets 20 + 40 * (100 / 100) = 60 for the next one.
    EXPECT_FLOAT_EQ(cam->cameraSpeed(), 60);
    EXPECT_LT(LookError(), 1e-5f);

    bool sawHalfWay = false;
    int frames = 0;
    // The frame limit ends the loop if the camera never arrives; the assertion on readyCount after
    // it then fails instead of the test hanging.
    while (readyCount == 0 && frames++ < 60 * 30) {
        const Vec3 before = cameraObject->position();
        const float speedBefore = cam->cameraSpeed();
        Frames(1);
        const float d = engine::Distance(cameraObject->position(), cam->readyPosition());
        // Each step moves at the speed set on the frame before, unless it lands.
        if (readyCount == 0 || d > 0) {
            EXPECT_NEAR(engine::Distance(before, cameraObject->position()), speedBefore * kDt, 1e-3f);
        }
        // The speed falls in proportion to the distance left, from the top speed of 60 down to 20.
        // With 50 of the 100 units to go it is 20 + 40 * 0.5 = 40.
        EXPECT_NEAR(cam->cameraSpeed(), 20 + 40 * (d / 100), 1e-3f);
        // The window is one unit wide, so a step must be shorter than that to be sure of landing
        // in it; at 40 units a second, 1/60 s covers 0.67. Being half a unit off changes the speed
        // by 0.2, inside the 0.25 allowed.
        if (d > 49.5f && d < 50.5f) {
            sawHalfWay = true;
            EXPECT_NEAR(cam->cameraSpeed(), 40, 0.25f);
        }
        // Arrival means being within half a unit, not on the spot, so the report may come while a
        // small distance remains.
        EXPECT_EQ(readyCount, d <= 0.5f ? 1 : 0) << "at " << d << " units";
        EXPECT_LT(LookError(), 1e-4f);
    }
    ASSERT_EQ(readyCount, 1);
    EXPECT_TRUE(sawHalfWay);
    EXPECT_NEAR(cam->cameraSpeed(), 20, 0.2f);

    // Arrived: nothing runs any more until the next command, so it neither moves nor turns,
    // and says nothing more.
    const Vec3 rest = cameraObject->position();
    const Quat facing = cameraObject->rotation();
    jetObject->SetPosition({10, 3, 300});
    Frames(120);
    EXPECT_EQ(cameraObject->position(), rest);
    EXPECT_EQ(cameraObject->rotation(), facing);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(CameraScriptTest, ALaterApproachStartsAtTheSpeedTheLastOneEndedWith) {
    PrepareMenuApproach(30, 60);
    cam->StartCamera(true);
    Frames(60 * 10);
    ASSERT_EQ(readyCount, 1);
    const float carried = cam->cameraSpeed();
    // The approach ended a little short of its goal, so the speed is still just above the floor of
    // 20. This value, not zero and not the new top speed, must drive the first step of the next
    // approach.
    ASSERT_GT(carried, 20);

    // A retry-style start from behind the jet, in the jet's own axes.
    jetObject->SetPositionAndRotation({0, 0, 500}, engine::Euler(0, 90, 0));
    cam->cameraSpeedRetry = 45;
    cam->StartCamera(false);
    const Vec3 start = Vec3{0, 0, 500} + engine::Euler(0, 90, 0) * cam->startOffset;
    EXPECT_LT(engine::Distance(cameraObject->position(), start), 1e-4f);
    EXPECT_EQ(cam->maxCameraSpeed(), 45);
    EXPECT_LT(engine::Distance(cam->readyPosition(), Vec3{0, 0, 500} - engine::Euler(0, 90, 0) * cam->offset),
              1e-4f);
    Frames(1);
    EXPECT_NEAR(engine::Distance(start, cameraObject->position()), carried * kDt, 1e-4f);
    Frames(60 * 10);
    EXPECT_EQ(readyCount, 2);
}

TEST_F(CameraScriptTest, AnApproachToWhereTheCameraStandsReportsAtOnce) {
    jetObject->SetPositionAndRotation({0, 0, 0}, engine::kIdentity);
    cam->mainMenuPosition = -cam->offset;  // already the ready spot: no distance to cover
    cam->StartCamera(true);
    // With no distance to cover, the share of the way left would be 0 / 0. The speed must still
    // come out as 20 and the report must still come, once.
    EXPECT_EQ(cam->initDistance(), 0);
    Frames(1);
    EXPECT_EQ(readyCount, 1);
    EXPECT_EQ(cam->cameraSpeed(), 20);
    Frames(5);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(CameraScriptTest, AReadySubscriberCanStartTheChaseInTheSameFrame) {
    // As the level flow does for a station without a hint.
    cam->onCameraReady.Subscribe(this, "attach", [this] { cam->AttachCamera(); });
    PrepareMenuApproach(10, 60);
    cam->StartCamera(true);
    Frames(60 * 5);
    ASSERT_EQ(readyCount, 1);
    jetObject->SetPosition({10, 0, 320});
    Frames(1);
    EXPECT_LT(engine::Distance(cameraObject->position(), Vec3{10, 0, 320} - cam->offset), 1e-4f);
}

TEST_F(CameraScriptTest, AttachingAfterArrivalIgnoresTheJetsRoll) {
    const Quat rolled = engine::Euler(10, 30, 40);
    jetObject->SetPositionAndRotation({0, 0, 100}, rolled);
    cam->mainMenuPosition = {0, 40, 0};
    cam->StartCamera(true);
    // The approach aims at a spot turned by the jet's whole rotation, roll included, while the
    // chase uses pitch and yaw only. The camera therefore shifts when the chase takes over.
    EXPECT_LT(engine::Distance(cam->readyPosition(), Vec3{0, 0, 100} - rolled * cam->offset), 1e-4f);
    Frames(60 * 10);
    ASSERT_EQ(readyCount, 1);

    cam->AttachCamera();
    Frames(1);
    const Vec3 chase = Vec3{0, 0, 100} - engine::Euler(10, 30, 0) * cam->offset;
    EXPECT_LT(engine::Distance(cameraObject->position(), chase), 1e-3f);
    // Guards the test itself: were the two spots close together, a camera that never left the
    // ready spot would pass too.
    EXPECT_GT(engine::Distance(chase, cam->readyPosition()), 1);
    EXPECT_LT(LookError(), 1e-4f);
}

TEST_F(CameraScriptTest, ChaseDistanceGrowsWithTheBoostUpToFiveUnits) {
    const Vec3 offset{2, -6, 22};
    const float cruise = 80, boost = 40;  // a boost adds half the cruise speed
    struct Case {
        float speed, extra;
    };
    // The extra distance is 5 * (speed - cruise) / boost, held between 0 and 5. At 90 it is 5 * 10
    // / 40 = 1.25, at 120 it reaches 5, and 200 gives no more.
    const std::vector<Case> cases{
        {0, 0}, {40, 0}, {cruise, 0}, {cruise + 10, 1.25f}, {100, 2.5f}, {cruise + boost, 5}, {200, 5}};
    for (const Quat& rotation : {engine::kIdentity, engine::Euler(-15, 120, 0), engine::Euler(20, -40, 70)}) {
        const Vec3 angles = engine::EulerAngles(rotation);
        // Dropping the roll matters for the last rotation, which rolls by 70 degrees; the expected
        // offset must not tilt with it.
        const Quat pitchAndYaw = engine::Euler(angles.x, angles.y, 0);
        for (const Case& c : cases) {
            SCOPED_TRACE("speed " + std::to_string(c.speed) + ", rotation " + engine::ToString(angles));
            const Vec3 jetAt{30, -4, 900};
            const Vec3 at = CameraScript::FollowPosition(jetAt, rotation, offset, c.speed, cruise, boost);
            // Measured in the jet's pitch-and-yaw axes: the offset, pushed back along its z.
            const Vec3 inJetAxes = engine::Inverse(pitchAndYaw) * (jetAt - at);
            EXPECT_LT(engine::Distance(inJetAxes, {offset.x, offset.y, offset.z + c.extra}), 1e-3f);
        }
    }
}

TEST_F(CameraScriptTest, FollowingSticksToTheJetAsItMoves) {
    cam->AttachCamera();
    for (int i = 0; i < 30; ++i) {
        // The jet advances 10 units a frame while turning 3 degrees, so a camera working from the
        // previous frame's pose would be far outside the tolerance.
        const Vec3 at{0, 0, 10.0f * i};
        const Quat r = engine::Euler(0, 3.0f * i, 0);
        jetObject->SetPositionAndRotation(at, r);
        Frames(1);
        ASSERT_LT(engine::Distance(cameraObject->position(), at - r * cam->offset), 1e-3f) << "frame " << i;
        ASSERT_LT(LookError(), 1e-4f);
    }
}

TEST_F(CameraScriptTest, ACrashOrALostTrackEndsTheChaseAndTheCameraWatches) {
    struct Case {
        const char* name;
        // Both events have the same type, so a pointer to member lets one body raise either of
        // them on the jet.
        game::Spaceship::CrashedEvent game::Spaceship::*event;
    };
    for (Case c : {Case{"crash", &game::Spaceship::onShipCrashed},
                   Case{"missed track", &game::Spaceship::onShipMissedTrack}}) {
        SCOPED_TRACE(c.name);
        jetObject->SetPositionAndRotation({0, 0, 0}, engine::kIdentity);
        // Attaching again for the second case also shows that a chase can start from the watching
        // state the first case left behind.
        cam->AttachCamera();
        Frames(1);
        jetObject->SetPosition({0, 0, 40});
        Frames(1);
        const Vec3 held = cameraObject->position();
        EXPECT_LT(engine::Distance(held, Vec3{0, 0, 40} - cam->offset), 1e-4f);

        (jet->*c.event).Raise();
        for (const Vec3& p : {Vec3{5, -2, 60}, Vec3{30, -20, 90}, Vec3{-10, -60, 100}}) {
            jetObject->SetPositionAndRotation(p, engine::Euler(45, 10, 80));
            Frames(1);
            // Position is compared exactly because watching must not move the camera at all; only
            // its rotation keeps following the jet.
            EXPECT_EQ(cameraObject->position(), held);
            EXPECT_LT(LookError(), 1e-4f);
        }
    }
}

TEST_F(CameraScriptTest, EveryCommandReplacesTheBehaviourAtOnce) {
    jetObject->SetPositionAndRotation({0, 0, 100}, engine::kIdentity);
    cam->AttachCamera();
    Frames(1);

    // Back to the menu: still, facing straight ahead, no longer chasing.
    cam->SetMenuPosition();
    jetObject->SetPosition({0, 0, 200});
    Frames(3);
    EXPECT_EQ(cameraObject->position(), cam->mainMenuPosition);
    EXPECT_EQ(cameraObject->rotation(), engine::kIdentity);

    // An approach interrupted by the chase.
    cam->cameraSpeedMenu = 10;
    cam->StartCamera(true);
    Frames(3);
    cam->AttachCamera();
    Frames(1);
    EXPECT_LT(engine::Distance(cameraObject->position(), Vec3{0, 0, 200} - cam->offset), 1e-4f);
    EXPECT_EQ(readyCount, 0);

    // Watching, then the chase again.
    cam->DetachCamera();
    jetObject->SetPosition({0, 0, 260});
    Frames(1);
    cam->AttachCamera();
    Frames(1);
    EXPECT_LT(engine::Distance(cameraObject->position(), Vec3{0, 0, 260} - cam->offset), 1e-4f);
}

TEST_F(CameraScriptTest, FrozenTimeHoldsTheApproachSlowedTimeSlowsIt) {
    PrepareMenuApproach(100, 60);
    cam->StartCamera(true);
    // Two frames are needed: the first only sets the speed and the second moves, so the recorded
    // speed is one the camera is travelling at.
    Frames(2);
    const Vec3 at = cameraObject->position();
    const float speed = cam->cameraSpeed();

    world.SetTimeScale(0);
    Frames(120);
    EXPECT_EQ(cameraObject->position(), at);
    EXPECT_EQ(cam->cameraSpeed(), speed);
    EXPECT_EQ(readyCount, 0);

    world.SetTimeScale(0.4f);
    Frames(1);
    // Scaled time shortens the step, not the speed: the camera covers 0.4 of what a normal frame
    // would give it.
    EXPECT_NEAR(engine::Distance(at, cameraObject->position()), speed * 0.4f * kDt, 1e-4f);

    world.SetTimeScale(1);
    Frames(60 * 10);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(CameraScriptTest, FrozenTimeStillChasesAndWatchesTheJetWhereverItIsPut) {
    // Unlike the approach, chasing and watching place and turn the camera from the jet's current
    // pose without using elapsed time, so a time scale of zero does not hold them.
    world.SetTimeScale(0);
    cam->AttachCamera();
    jetObject->SetPosition({0, 0, 70});
    Frames(1);
    EXPECT_LT(engine::Distance(cameraObject->position(), Vec3{0, 0, 70} - cam->offset), 1e-4f);

    cam->DetachCamera();
    jetObject->SetPosition({25, 5, 90});
    Frames(1);
    EXPECT_LT(LookError(), 1e-4f);
}

TEST_F(CameraScriptTest, DarkAreasShortenTheFarPlaneAndBlackenTheBackground) {
    const engine::Colour scene = camera->backgroundColour;
    // If the scene's background were already the dark one, restoring it could not be told from
    // leaving it dark.
    ASSERT_NE(scene, CameraScript::kDarkBackground);

    cam->SetCameraFar(600);
    cam->SetBGDark();
    EXPECT_EQ(camera->farClipPlane, 600.0f);
    EXPECT_EQ(camera->backgroundColour, (engine::Colour{0, 0, 0, 1}));
    EXPECT_EQ(cam->originalBgColor(), scene);

    cam->SetCameraFar(3000);
    cam->ResetBGColor();
    EXPECT_EQ(camera->farClipPlane, 3000.0f);
    EXPECT_EQ(camera->backgroundColour, scene);
}

TEST_F(CameraScriptTest, UnpairedDarkCallsNeverLoseTheScenesBackground) {
    const engine::Colour scene{0.3f, 0.1f, 0.6f, 0.8f};
    camera->backgroundColour = scene;

    // Leaving a dark area never entered.
    cam->ResetBGColor();
    EXPECT_EQ(camera->backgroundColour, scene);

    // Darkness applied at the start of a station, then a dark area on its track.
    cam->SetBGDark();
    // The second call must not save the current background as the original, since that is already
    // black and the reset would then restore black.
    cam->SetBGDark();
    EXPECT_EQ(camera->backgroundColour, CameraScript::kDarkBackground);
    cam->ResetBGColor();
    EXPECT_EQ(camera->backgroundColour, scene);
}

// Far plane and background changes leave the current behaviour alone, unlike the movement
// commands, which replace it. The approach must still finish and report once.
TEST_F(CameraScriptTest, DarkAreasLeaveTheApproachRunning) {
    PrepareMenuApproach(40, 60);
    cam->StartCamera(true);
    Frames(10);
    cam->SetCameraFar(600);
    cam->SetBGDark();
    cam->ResetBGColor();
    Frames(60 * 5);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(CameraScriptTest, ADisabledCameraLetsGoOfTheJetsEvents) {
    // A count of exactly one shows that the fixture's camera is the sole listener, so an empty
    // list after disabling means it has let go.
    ASSERT_EQ(jet->onShipCrashed.count(), 1u);
    ASSERT_EQ(jet->onShipMissedTrack.count(), 1u);
    cam->SetEnabled(false);
    EXPECT_TRUE(jet->onShipCrashed.empty());
    EXPECT_TRUE(jet->onShipMissedTrack.empty());

    // Enabling again does not subscribe again; SetTarget does.
    cam->SetEnabled(true);
    EXPECT_TRUE(jet->onShipCrashed.empty());
    cam->SetTarget(*jet);
    EXPECT_EQ(jet->onShipCrashed.count(), 1u);
}

TEST_F(CameraScriptTest, StartingWithoutAJetIsRefused) {
    engine::Object* other =
        world.Instantiate(engine::TemplateRef{"ChaseCamera"}, {0, 0, 0}, engine::kIdentity);
    auto* lone = other->GetComponent<CameraScript>();
    // No target was ever set on this second camera, so starting must throw. Although it was
    // created at the origin, it is found at its menu spot after the refusal.
    EXPECT_THROW(lone->StartCamera(true), std::logic_error);
    EXPECT_EQ(other->position(), lone->mainMenuPosition);
}

}  // namespace
}  // namespace test
