// The jet's commands and contacts on a jet built in code, with contacts handed to it directly
// so each one lands on the frame and at the lane offset a test chooses: the lock's
// re-expression of the lane offset, commands in the wrong state, and a hazard while braking.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/ship/Spaceship.h"
#include "tests/support/Registration.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kDt = 0.1f;  // with shiftSpeed 20 the lane offset moves exactly 2 a frame

class SpaceshipCommandsTest : public ::testing::Test {
protected:
    engine::LogCapture log;
    engine::World world;
    Spaceship* jet = nullptr;
    engine::Collider* trackC = nullptr;
    engine::Collider* trackR = nullptr;

    void SetUp() override {
        test::RegisterAllComponents();
        trackC = Track("Track C", 0);
        trackR = Track("Track R", 20);
        world.CreateObject("BoostLines")->AddComponent<engine::ParticleSystem>()->playOnAwake = false;

        engine::Object* o = world.CreateObject("Jet");
        o->SetPosition({0, 0, 10});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        auto* sound = o->AddComponent<engine::AudioSource>();
        for (const char* child : {"Engines", "Explosion", "WhiteSmoke"}) world.CreateObject(child, o);
        o->FindChild("Explosion")->SetActive(false);
        o->FindChild("WhiteSmoke")->SetActive(false);
        jet = o->AddComponent<Spaceship>();
        jet->audioSource = sound;
        jet->engines = o->FindChild("Engines");
        jet->cruiseSpeed = 80;
        jet->shiftSpeed = 20;
        jet->maxJumpSpeed = 60;
        jet->mileage = 2000;
        jet->boostRate = 2;
        world.Frame(kDt);  // set-up
        Touch(*trackC);    // the first contact, as at the checkpoint
        ASSERT_EQ(jet->jumpState(), JumpState::LOCKED);
    }
    void TearDown() override { EXPECT_EQ(log.ErrorCount(), 0); }

    engine::Collider* Track(const std::string& name, float x) {
        engine::Object* o = world.CreateObject(name);
        o->SetPosition({x, 0, 0});
        auto* path = o->AddComponent<engine::PathCreator>();
        path->controlPoints = {{0, 0, 0}, {0, 0, 1000}};
        path->spacing = 1;
        path->normalsAngle = 90;
        path->Rebuild();
        engine::Object* road = world.CreateObject("Road Mesh Holder", o);
        road->SetTag("Track");
        auto* box = road->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->centre = {0, -1.5f, 500};
        box->size = {4, 3, 1000};
        return box;
    }
    engine::Collider* Hazard(const std::string& tag) {
        engine::Object* o = world.CreateObject(tag);
        o->SetTag(tag);
        o->SetPosition({0, 0, 900});
        return o->AddComponent<engine::BoxCollider>();
    }
    void Touch(engine::Collider& c) { jet->OnTriggerEntered(c); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    void Fly() {
        jet->StartShip();
        Frames(25);  // cruise speed
    }
};

struct LockCase {
    int framesBeforeTouch;  // 2 units of offset a frame
    bool touchNext;         // touch track R (else the track being left)
    float laneAfterLock;
    const char* lockedOn;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << "offset " << 2 * c.framesBeforeTouch; }

class SpaceshipLockTest : public SpaceshipCommandsTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SpaceshipLockTest, ALockReExpressesTheLaneOffsetOnlyPastHalfALane) {
    const LockCase& c = GetParam();
    Fly();
    jet->ShiftRight();
    Frames(c.framesBeforeTouch);
    ASSERT_EQ(jet->laneVector().x, 2.0f * c.framesBeforeTouch);
    Touch(c.touchNext ? *trackR : *trackC);
    EXPECT_EQ(jet->shiftState(), ShiftState::LOCKING);
    EXPECT_EQ(jet->laneVector().x, c.laneAfterLock);
    EXPECT_EQ(jet->shiftToLane(), engine::vec3::zero);
    EXPECT_EQ(jet->currentPathComponent()->object().name(), c.lockedOn);

    Touch(c.touchNext ? *trackR : *trackC);  // locked in the air state: no second lock
    EXPECT_EQ(jet->laneVector().x, c.laneAfterLock);
    Frames(2);
    EXPECT_EQ(jet->shiftState(), ShiftState::LOCKING);
    Frames(1);
    EXPECT_EQ(jet->laneVector().x, 0);
    EXPECT_EQ(jet->shiftState(), ShiftState::LOCKED);
    EXPECT_NEAR(jet->object().position().x, c.touchNext ? 20 : 0, 1e-4f);
    EXPECT_EQ(jet->activeState(), ActiveState::START);
}

// Offset 14 is past half a lane from C: measured again from R. Offset 6 is not.
INSTANTIATE_TEST_SUITE_P(Offsets, SpaceshipLockTest,
                         ::testing::Values(LockCase{7, true, -6, "Track R"},
                                           LockCase{3, false, 6, "Track C"}),
                         [](const auto& info) {
                             return "Offset" + std::to_string(2 * info.param.framesBeforeTouch);
                         });

TEST_F(SpaceshipCommandsTest, CommandsInTheWrongStateAreIgnored) {
    Fly();

    // Left while a right shift is under way.
    jet->ShiftRight();
    Frames(2);
    jet->ShiftLeft();
    EXPECT_EQ(jet->shiftToLane(), Spaceship::RIGHT_LANE);
    // A jump while shifting, and while locking onto the new track.
    jet->Jump();
    EXPECT_EQ(jet->jumpState(), JumpState::LOCKED);
    Frames(5);
    Touch(*trackR);
    ASSERT_EQ(jet->shiftState(), ShiftState::LOCKING);
    jet->Jump();
    jet->ShiftLeft();
    EXPECT_EQ(jet->jumpState(), JumpState::LOCKED);
    EXPECT_EQ(jet->shiftState(), ShiftState::LOCKING);
    Frames(3);
    ASSERT_EQ(jet->shiftState(), ShiftState::LOCKED);

    // A second jump in the air.
    jet->Jump();
    ASSERT_EQ(jet->jumpState(), JumpState::JUMP);
    Frames(2);
    const float rising = jet->jumpSpeed();
    jet->Jump();
    EXPECT_EQ(jet->jumpSpeed(), rising);
    Frames(8);
    ASSERT_EQ(jet->jumpState(), JumpState::FREE);
    jet->Jump();
    EXPECT_EQ(jet->jumpState(), JumpState::FREE);
    Touch(*trackR);  // landing: the jump offset goes to 0 at once
    EXPECT_EQ(jet->jumpVector().y, 0);

    // A boost without a gauge to drain.
    jet->Boost();
    EXPECT_FALSE(jet->hasBoostStep());

    // After the jet is lost: neither shifts nor jumps.
    jet->ShiftRight();
    Frames(10);
    ASSERT_EQ(jet->shiftState(), ShiftState::MISSED);
    ASSERT_EQ(jet->activeState(), ActiveState::CRASH);
    jet->Jump();
    jet->ShiftLeft();
    EXPECT_EQ(jet->jumpState(), JumpState::LOCKED);
    EXPECT_EQ(jet->shiftState(), ShiftState::MISSED);
    EXPECT_EQ(log.Count("Missed Track"), 1);
}

TEST_F(SpaceshipCommandsTest, AHazardWhileBrakingOnlyShortensTheStop) {
    Fly();
    int crashed = 0;
    jet->onShipCrashed.Subscribe(jet, "probe", [&] { ++crashed; });
    jet->StopShip();
    Frames(4);  // stopTime 0.28 after four braking frames
    ASSERT_NEAR(jet->stopTime(), 0.28f, 1e-5f);
    Touch(*Hazard("Obstacle"));
    EXPECT_EQ(jet->stopTime(), 0.8f);
    EXPECT_EQ(jet->activeState(), ActiveState::STOP);
    Frames(1);
    EXPECT_NEAR(jet->speed(), 80 * 0.2f, 1e-3f);
    Frames(4);  // (1 - 0.8) / 0.7 s and the frame that finds speed 0
    EXPECT_EQ(jet->activeState(), ActiveState::IDLE);
    EXPECT_EQ(jet->speed(), 0);
    EXPECT_EQ(crashed, 0);
    EXPECT_FALSE(jet->IsInvoking("Explode"));
    EXPECT_FALSE(jet->object().FindChild("Explosion")->activeSelf());
}

TEST_F(SpaceshipCommandsTest, AnObstacleInFlightCrashesOnceAndExplodesAfterSixTenths) {
    Fly();
    ASSERT_EQ(jet->speed(), 80);
    int crashed = 0;
    jet->onShipCrashed.Subscribe(jet, "probe", [&] { ++crashed; });
    Touch(*Hazard("Obstacle"));
    EXPECT_EQ(crashed, 1);
    EXPECT_EQ(jet->activeState(), ActiveState::CRASH);
    EXPECT_NEAR(engine::Distance(jet->spaceShipBody()->velocity(), {4, 2, 16}), 0, 1e-4f);
    EXPECT_FALSE(jet->spaceShipBody()->useGravity);
    Touch(*Hazard("Laser"));  // ignored: already lost
    Touch(*Hazard("Fuel Cell"));
    EXPECT_EQ(crashed, 1);
    EXPECT_NE(world.Find("Fuel Cell"), nullptr);
    Frames(5);
    EXPECT_FALSE(jet->object().FindChild("Explosion")->activeSelf());
    Frames(2);
    EXPECT_TRUE(jet->object().FindChild("Explosion")->activeSelf());
    EXPECT_TRUE(jet->object().FindChild("WhiteSmoke")->activeSelf());
}

TEST_F(SpaceshipCommandsTest, TracksTouchedWhileLockedInBothStatesAreIgnored) {
    Fly();
    const float along = jet->distanceOnPath();
    Touch(*trackR);
    EXPECT_EQ(jet->currentPathComponent()->object().name(), "Track C");
    EXPECT_EQ(jet->distanceOnPath(), along);
}

}  // namespace
}  // namespace game
