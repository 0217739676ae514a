#pragma once
// What the chase camera adds to convey speed: star dust streaking past, faster and longer the
// faster the jet flies, and a field-of-view kick that widens the view as a boost takes the jet
// past its cruise speed and eases back after, with a short shake of the view as a boost kicks in.
// It only reads the jet; listed after the CameraScript, so the shake (a ViewShake) turns the view
// the chase has aimed. Designer-set in the Chase Camera template.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/presentation/camera/ViewShake.h"

namespace engine {
class Camera;
}

namespace game {

class SpeedFeel final : public engine::Component {
public:
    STARLANE_COMPONENT(SpeedFeel);

    engine::Ref<CameraScript> cameraScript;    // whose jet it answers
    engine::Ref<engine::ParticleSystem> dust;  // under the camera, simulated in its space, flowing back
    float dustSpeedScale = 1.3f;               // the dust's speed past the camera, per unit of the jet's
    float dustRatePerSpeed = 2;                // particles a second, per unit of the jet's speed
    float boostFovKick = 9;                    // degrees wider at the top of a boost
    float fovEase = 5;                         // how fast the view follows, per second
    float boostShake = 0.8f;                   // degrees of shake as a boost kicks in
    float shakeTime = 0.4f;                    // seconds it takes to die away
    float shakeFrequency = 61;                 // radians a second of its main wobble

    // 0 at cruise (or below) to 1 at the boost's top speed.
    static float BoostShare(float speed, float cruiseSpeed, float topSpeed);

    static void Describe(engine::ComponentType<SpeedFeel>& t);

protected:
    void OnStarted() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    engine::Camera* camera_ = nullptr;
    float baseFov_ = 60;
    float fov_ = 60;
    ViewShake shake_;
    bool boosting_ = false;
};

}  // namespace game
