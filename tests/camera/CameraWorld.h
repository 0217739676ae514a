#pragma once
// A world with the chase camera template and a stand-in jet: a real Spaceship that never runs
// (disabled), placed by the test, so the camera sees exactly the placement the test gives it.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "game/presentation/camera/CameraComponents.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/ship/ShipComponents.h"
#include "game/ship/Spaceship.h"

namespace test {

class CameraWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    engine::World world;
    engine::Object* jetObject = nullptr;
    game::Spaceship* jet = nullptr;
    engine::Object* cameraObject = nullptr;
    game::CameraScript* cam = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        engine::RegisterRenderComponents();
        game::RegisterShipComponents();
        game::RegisterCameraComponents();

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
    }
    void TearDown() override {
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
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
