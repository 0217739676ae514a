/*
 * Each late update reads the watched jet and turns its speed into dust, a shake and a field of
 * view. The dust and the field of view follow the speed, which counts as 0 unless the jet is
 * moving; the shake answers the moment a boost begins. The camera is optional: without one on this
 * object only the field of view is left out.
 */
#include "game/presentation/camera/SpeedFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

void SpeedFeel::Describe(engine::ComponentType<SpeedFeel>& t) {
    t.field("cameraScript", &SpeedFeel::cameraScript)
        .field("dust", &SpeedFeel::dust)
        .field("dustSpeedScale", &SpeedFeel::dustSpeedScale)
        .field("dustRatePerSpeed", &SpeedFeel::dustRatePerSpeed)
        .field("boostFovKick", &SpeedFeel::boostFovKick)
        .field("fovEase", &SpeedFeel::fovEase)
        .field("boostShake", &SpeedFeel::boostShake)
        .field("shakeTime", &SpeedFeel::shakeTime)
        .field("shakeFrequency", &SpeedFeel::shakeFrequency);
}

float SpeedFeel::BoostShare(float speed, float cruiseSpeed, float topSpeed) {
    // With no boost speed there is no range to divide by. Otherwise a cruise of 40 and a top of 60
    // put a speed of 50 at 0.5.
    if (topSpeed <= cruiseSpeed) return 0;
    return std::clamp((speed - cruiseSpeed) / (topSpeed - cruiseSpeed), 0.0f, 1.0f);
}

void SpeedFeel::OnStarted() {
    NeedReferences({{cameraScript, "cameraScript"}, {dust, "dust"}});
    camera_ = object().GetComponent<engine::Camera>();
    // Kept as the width to ease back to and to restore on disabling.
    if (camera_) baseFov_ = fov_ = camera_->fieldOfView;
    dust->SetEmissionRate(0);
    dust->Play();
}

void SpeedFeel::OnLateUpdate() {
    Spaceship* ship = cameraScript->spaceShip();
    // Only while the jet moves along its tracks: at the menu, after a crash or once it is lost
    // the dust settles.
    bool moving = ship && ship->isActiveAndEnabled() && ship->activeState() != ActiveState::CRASH &&
                  ship->activeState() != ActiveState::IDLE;
    float speed = moving ? ship->speed() : 0;
    dust->startSpeed = speed * dustSpeedScale;
    dust->SetEmissionRate(speed > 1 ? speed * dustRatePerSpeed : 0);

    float dt = world().time().deltaTime;
    bool boosting = ship && ship->hasBoostStep() && !ship->boostFading();
    // Kicks on the first frame of a boost only; a kick in each frame would hold the shake at full
    // strength.
    if (boosting && !boosting_) shake_.Kick();
    boosting_ = boosting;
    // Runs without a kick too, since it also takes out the turn left by the frame before.
    shake_.Apply(object(), world().time(), boostShake, shakeFrequency, shakeTime);

    if (!camera_) return;
    float share = ship ? BoostShare(speed, ship->cruiseSpeed, ship->cruiseSpeed + ship->boostSpeed()) : 0;
    float target = baseFov_ + boostFovKick * share;
    // The exponential makes the ease independent of frame rate: at fovEase 5, a tenth of a second
    // closes about 39% of the gap, however many frames it spans.
    fov_ += (target - fov_) * (1 - std::exp(-fovEase * dt));
    camera_->fieldOfView = fov_;
}

void SpeedFeel::OnDisabled() {
    if (camera_) camera_->fieldOfView = baseFov_;
}

}  // namespace game
