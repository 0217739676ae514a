#pragma once
// A world with the chase camera template and a stand-in jet: a real Spaceship that never runs
// (disabled), placed by the test, so the camera sees exactly the placement the test gives it.

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/presentation/camera/CrashFlash.h"
#include "game/ship/Spaceship.h"
#include "tests/scenarios/ContentWorld.h"
#include "tests/support/Registration.h"

namespace test {

class CameraWorld : public ContentWorld {
protected:
    engine::Object* jetObject = nullptr;
    game::Spaceship* jet = nullptr;
    engine::Object* cameraObject = nullptr;
    game::CameraScript* cam = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        ContentWorld::SetUp();
        RegisterAllComponents();

        jetObject = world.CreateObject("Jet");
        jet = jetObject->AddComponent<game::Spaceship>();
        jet->SetEnabled(false);
        jet->cruiseSpeed = 80;

        cameraObject =
            world.Instantiate(engine::TemplateRef{"ChaseCamera"}, {5, 5, 5}, engine::Euler(0, 90, 0));
        cam = cameraObject->GetComponent<game::CameraScript>();
        camera = cameraObject->GetComponent<engine::Camera>();
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(camera, nullptr);
        cam->SetTarget(*jet);
        // The aim on its own: the shake a hit gives the view is the chase flight's to test.
        cameraObject->GetComponent<game::CrashFlash>()->SetEnabled(false);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // How far the camera's forward axis is from pointing at the jet.
    float LookError() const {
        const engine::Vec3 towards = engine::Normalized(jetObject->position() - cameraObject->position());
        return engine::Distance(cameraObject->forward(), towards);
    }
};

}  // namespace test
