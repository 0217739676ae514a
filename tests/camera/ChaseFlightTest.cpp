// The chase camera filming the real jet on a straight track built here, wired as the level flow
// does it: the jet is handed over once it exists, the approach starts the run, the ready report
// starts the jet and the chase.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/gauges/BoostHandler.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/presentation/camera/CrashFlash.h"
#include "game/presentation/camera/SpeedFeel.h"
#include "game/ship/Spaceship.h"
#include "tests/scenarios/ContentWorld.h"
#include "tests/support/Registration.h"

namespace test {
namespace {

using engine::Vec3;

class ChaseFlight : public ContentWorld {
protected:
    game::Spaceship* jet = nullptr;
    engine::Object* cameraObject = nullptr;
    game::CameraScript* cam = nullptr;
    int readyCount = 0;

    void SetUp() override {
        ContentWorld::SetUp();
        RegisterAllComponents();
        RegisterStandInArt();

        engine::Object* track = world.Instantiate(engine::TemplateRef{"Track"}, {0, 0, 0}, engine::kIdentity);
        auto* path = track->GetComponent<engine::PathCreator>();
        path->controlPoints = {{0, 0, 0}, {0, 0, 3000}};
        path->Rebuild();
        world.CreateObject("BoostLines")->AddComponent<engine::ParticleSystem>()->playOnAwake = false;

        engine::Object* jetObject =
            world.Instantiate(engine::TemplateRef{"Jet0"}, {0, 0, 10}, engine::kIdentity);
        jet = jetObject->GetComponent<game::Spaceship>();
        ASSERT_NE(jet, nullptr);
        Frames(2);  // the first contact locks the standing jet onto the track
        ASSERT_EQ(jet->currentPathComponent(), path);

        cameraObject = world.Instantiate(engine::TemplateRef{"ChaseCamera"}, {0, 0, 0}, engine::kIdentity);
        cam = cameraObject->GetComponent<game::CameraScript>();
        cam->SetTarget(*jet);
        cam->onCameraReady.Subscribe(this, "start", [this] {
            ++readyCount;
            jet->StartShip();
            cam->AttachCamera();
        });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    Vec3 ChaseSpot() const { return jet->object().position() - jet->object().rotation() * cam->offset; }
    float LookError() const {
        const Vec3 towards = engine::Normalized(jet->object().position() - cameraObject->position());
        return engine::Distance(cameraObject->forward(), towards);
    }
};

TEST_F(ChaseFlight, FromTheMenuToTheChaseAtCruiseSpeed) {
    cam->StartCamera(true);
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    ASSERT_EQ(readyCount, 1);
    EXPECT_EQ(jet->activeState(), game::ActiveState::START);

    // Two seconds of ramp, then cruise: the chase distance is exactly the offset.
    Frames(150);
    ASSERT_EQ(jet->speed(), jet->cruiseSpeed);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_LT(engine::Distance(cameraObject->position(), ChaseSpot()), 1e-3f) << "frame " << i;
        ASSERT_LT(LookError(), 1e-4f);
    }
    EXPECT_EQ(readyCount, 1);
}

TEST_F(ChaseFlight, TheBoostPullsTheCameraBackFiveUnitsAndTheReleaseBringsItIn) {
    auto* gauge = world.Instantiate(engine::TemplateRef{"BoostGauge"})->GetComponent<game::BoostHandler>();
    ASSERT_NE(gauge, nullptr);
    gauge->Activate(1);  // slow enough to hold the boost through the test
    jet->SetBoostHandler(gauge);
    cam->StartCamera(false);
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    ASSERT_EQ(readyCount, 1);
    Frames(150);
    ASSERT_EQ(jet->speed(), jet->cruiseSpeed);

    // Measured in the jet's axes (it flies straight and level): offset, pushed back along z.
    auto chaseOffset = [&] {
        return engine::Inverse(jet->object().rotation()) *
               (jet->object().position() - cameraObject->position());
    };
    jet->Boost();
    Frames(40);
    ASSERT_FLOAT_EQ(jet->speed(), 1.5f * jet->cruiseSpeed);
    EXPECT_LT(engine::Distance(chaseOffset(), cam->offset + Vec3{0, 0, 5}), 1e-3f);
    EXPECT_LT(LookError(), 1e-4f);

    jet->StopBoost();
    Frames(40);
    ASSERT_EQ(jet->speed(), jet->cruiseSpeed);
    EXPECT_LT(engine::Distance(chaseOffset(), cam->offset), 1e-3f);
}

// The speed the player feels: dust only while the jet flies, streaming faster with it; the view
// widening with a boost (shaken as it kicks in) and easing back after it.
TEST_F(ChaseFlight, TheDustAndTheViewAnswerTheJetsSpeedAndBoost) {
    auto* feel = cameraObject->GetComponent<game::SpeedFeel>();
    auto* camera = cameraObject->GetComponent<engine::Camera>();
    ASSERT_TRUE(feel && camera && feel->dust);
    const float baseFov = camera->fieldOfView;
    auto* gauge = world.Instantiate(engine::TemplateRef{"BoostGauge"})->GetComponent<game::BoostHandler>();
    gauge->Activate(1);
    jet->SetBoostHandler(gauge);
    cam->StartCamera(false);
    Frames(30);
    EXPECT_EQ(feel->dust->particleCount(), 0u) << "no dust before the jet flies";
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    Frames(150);
    ASSERT_EQ(jet->speed(), jet->cruiseSpeed);
    EXPECT_GT(feel->dust->particleCount(), 100u);
    EXPECT_FLOAT_EQ(feel->dust->startSpeed, jet->speed() * feel->dustSpeedScale);
    EXPECT_FLOAT_EQ(camera->fieldOfView, baseFov) << "no kick at cruise";

    jet->Boost();
    Frames(6);
    EXPECT_GT(LookError(), 1e-4f) << "the boost shakes the view";
    Frames(54);
    ASSERT_FLOAT_EQ(jet->speed(), 1.5f * jet->cruiseSpeed);
    EXPECT_LT(LookError(), 1e-4f) << "the shake has died away";
    EXPECT_GT(camera->fieldOfView, baseFov + 0.9f * feel->boostFovKick);
    EXPECT_LE(camera->fieldOfView, baseFov + feel->boostFovKick);
    EXPECT_FLOAT_EQ(feel->dust->startSpeed, jet->speed() * feel->dustSpeedScale);

    jet->StopBoost();
    Frames(120);
    EXPECT_NEAR(camera->fieldOfView, baseFov, 0.05f);

    jet->MissedTrack({0, -5, jet->speed() * 0.5f}, {1, 0, 0});
    Frames(120);
    EXPECT_EQ(feel->dust->particleCount(), 0u) << "the dust settles once the jet is lost";
}

// A boost's shake goes on when the chase lets go of the camera mid-shake, and still leaves the
// view exactly where the chase left it once it has died away.
TEST_F(ChaseFlight, AShakeNobodyAimsOverLeavesNoDrift) {
    auto* gauge = world.Instantiate(engine::TemplateRef{"BoostGauge"})->GetComponent<game::BoostHandler>();
    gauge->Activate(1);
    jet->SetBoostHandler(gauge);
    cam->StartCamera(false);
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    Frames(150);
    jet->Boost();
    Frames(3);
    cam->SetMenuPosition();  // in place, facing ahead, and no longer aimed
    Frames(1);
    EXPECT_GT(engine::Angle(cameraObject->rotation(), engine::kIdentity), 0.01f) << "still shaking";
    Frames(60);
    EXPECT_LT(engine::Angle(cameraObject->rotation(), engine::kIdentity), 1e-3f);
}

// A hit flashes the picture and shakes the view; both are gone within a second, and the view
// then watches the wreck steadily. Slipping off the tracks does neither.
TEST_F(ChaseFlight, ACrashFlashesAndShakesTheViewAndBothSettle) {
    auto* crash = cameraObject->GetComponent<game::CrashFlash>();
    ASSERT_TRUE(crash && crash->flash);
    world.Instantiate(engine::TemplateRef{"Obstacle"}, {0, 0, 400}, engine::kIdentity);
    cam->StartCamera(false);
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    ASSERT_EQ(readyCount, 1);
    EXPECT_FALSE(crash->flash->enabled()) << "no flash in flight";

    float brightest = 0, hardest = 0;
    int frames = 0;
    for (; frames < 60 * 20 && jet->activeState() != game::ActiveState::CRASH; ++frames) Frames(1);
    ASSERT_EQ(jet->activeState(), game::ActiveState::CRASH) << "the jet never met the obstacle";
    bool lookedAway = false;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        brightest = std::max(brightest, crash->flashLevel());
        hardest = std::max(hardest, crash->shakeLevel());
        if (crash->flashLevel() > 0) {
            EXPECT_TRUE(crash->flash->enabled());
        }
        lookedAway = lookedAway || LookError() > 1e-3f;
    }
    EXPECT_GT(brightest, 0.8f);
    EXPECT_GT(hardest, 0.5f);
    EXPECT_TRUE(lookedAway) << "the hit shakes the view";

    Frames(40);
    EXPECT_EQ(crash->flashLevel(), 0);
    EXPECT_EQ(crash->shakeLevel(), 0);
    EXPECT_FALSE(crash->flash->enabled());
    EXPECT_LT(LookError(), 1e-4f) << "the view is steady on the wreck again";
}

TEST(CrashFlashLevels, RiseFastFadeAndEnd) {
    struct Case {
        float since, flash, shake;
    } cases[] = {
        {-1, 0, 0},        {0, 0, 1},        {0.02f, 0.5f, 0.943f}, {0.04f, 1, 0.886f}, {0.17f, 0.25f, 0.57f},
        {0.3f, 0, 0.327f}, {0.6f, 0, 0.02f}, {0.7f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(game::CrashFlash::FlashLevel(c.since, 0.04f, 0.3f), c.flash, 0.01f) << c.since;
        EXPECT_NEAR(game::CrashFlash::ShakeLevel(c.since, 0.7f), c.shake, 0.01f) << c.since;
    }
}

TEST_F(ChaseFlight, ARetriedStartComesInFromBehindTheJet) {
    cam->StartCamera(false);
    const Vec3 start = jet->object().position() + jet->object().rotation() * cam->startOffset;
    EXPECT_LT(engine::Distance(cameraObject->position(), start), 1e-4f);
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    EXPECT_EQ(readyCount, 1);
}

TEST_F(ChaseFlight, ALostJetIsWatchedFromWhereTheChaseLeftOff) {
    cam->StartCamera(false);
    for (int i = 0; i < 60 * 20 && readyCount == 0; ++i) Frames(1);
    ASSERT_EQ(readyCount, 1);
    Frames(60);

    jet->MissedTrack({0, -5, jet->speed() * 0.5f}, {1, 0, 0});
    ASSERT_EQ(jet->activeState(), game::ActiveState::CRASH);
    const Vec3 held = cameraObject->position();
    const Vec3 lostAt = jet->object().position();
    Frames(90);
    EXPECT_GT(engine::Distance(jet->object().position(), lostAt), 5);  // physics carries it off
    EXPECT_EQ(cameraObject->position(), held);
    EXPECT_LT(LookError(), 1e-4f);
    EXPECT_FALSE(cameraObject->GetComponent<game::CrashFlash>()->flash->enabled()) << "a fall does not flash";
}

}  // namespace
}  // namespace test
