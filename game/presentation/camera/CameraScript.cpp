#include "game/presentation/camera/CameraScript.h"

#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace game {

using engine::Quat;
using engine::Vec3;

void CameraScript::Describe(engine::ComponentType<CameraScript>& t) {
    t.field("mainMenuPosition", &CameraScript::mainMenuPosition)
        .field("startOffset", &CameraScript::startOffset)
        .field("offset", &CameraScript::offset)
        .field("cameraSpeedMenu", &CameraScript::cameraSpeedMenu)
        .field("cameraSpeedRetry", &CameraScript::cameraSpeedRetry);
}

void CameraScript::OnCreated() { SetMenuPosition(); }

void CameraScript::OnLateUpdate() {
    if (cameraDelegate_) (this->*cameraDelegate_)();
}

void CameraScript::OnDisabled() {
    // Subscribing is SetTarget's business, so enabling again does not subscribe again.
    if (Spaceship* ship = spaceShip_.get()) {
        ship->onShipCrashed.Unsubscribe(this, &CameraScript::OnShipCrashed);
        ship->onShipMissedTrack.Unsubscribe(this, &CameraScript::OnShipMissedTrack);
    }
}

// ---- Commands ------------------------------------------------------------------------------

void CameraScript::SetMenuPosition() {
    object().SetPositionAndRotation(mainMenuPosition, engine::kIdentity);
    cameraDelegate_ = nullptr;
}

void CameraScript::SetTarget(Spaceship& ship) {
    spaceShip_.Reset(&ship);
    target_.Reset(&ship.object());
    ship.onShipCrashed.Subscribe(this, &CameraScript::OnShipCrashed);
    ship.onShipMissedTrack.Subscribe(this, &CameraScript::OnShipMissedTrack);
}

void CameraScript::StartCamera(bool fromMenuPosition) {
    engine::Object& jet = Target("StartCamera");
    engine::Object& self = object();
    const Vec3 jetPosition = jet.position();
    const Quat jetRotation = jet.rotation();
    if (fromMenuPosition) {
        self.SetPosition(mainMenuPosition);
        maxCameraSpeed_ = cameraSpeedMenu;
    } else {
        self.SetPosition(jetPosition + jetRotation * startOffset);
        maxCameraSpeed_ = cameraSpeedRetry;
    }
    readyPosition_ = jetPosition - jetRotation * offset;
    initDistance_ = engine::Distance(self.position(), readyPosition_);
    // cameraSpeed_ carries over from the previous approach (0 before the first one).
    cameraDelegate_ = &CameraScript::ApproachStep;
}

void CameraScript::AttachCamera() { cameraDelegate_ = &CameraScript::FollowStep; }

void CameraScript::DetachCamera() { cameraDelegate_ = &CameraScript::WatchStep; }

void CameraScript::OnShipCrashed() { DetachCamera(); }

void CameraScript::OnShipMissedTrack() { DetachCamera(); }

// ---- Dark areas ----------------------------------------------------------------------------

void CameraScript::SetCameraFar(int far) { OwnCamera().farClipPlane = static_cast<float>(far); }

void CameraScript::SetBGDark() {
    engine::Camera& camera = OwnCamera();
    // Darkening twice (darkness applied at the start, then a dark area) must not lose the real
    // colour to the black.
    if (!bgDark_) originalBgColor_ = camera.backgroundColour;
    camera.backgroundColour = kDarkBackground;
    bgDark_ = true;
}

void CameraScript::ResetBGColor() {
    engine::Camera& camera = OwnCamera();
    // Leaving a dark area never entered leaves the scene's own colour alone.
    if (!bgDark_) return;
    camera.backgroundColour = originalBgColor_;
    bgDark_ = false;
}

// ---- Behaviours ----------------------------------------------------------------------------

void CameraScript::ApproachStep() {
    engine::Object& self = object();
    const float dt = world().time().deltaTime;
    self.SetPosition(engine::MoveTowards(self.position(), readyPosition_, cameraSpeed_ * dt));
    LookAtTarget();

    const float d = engine::Distance(readyPosition_, self.position());
    const float t = initDistance_ > 0 ? d / initDistance_ : 0;
    // Used by the next step: each step moves at the speed set on the frame before.
    cameraSpeed_ = engine::Lerp(kMinApproachSpeed, maxCameraSpeed_, t);

    if (d <= kReadyDistance) {
        cameraDelegate_ = nullptr;  // first, so a subscriber may hand the camera a new behaviour
        onCameraReady.Raise();
    }
}

void CameraScript::FollowStep() {
    engine::Object& jet = Target("the chase");
    const Spaceship& ship = *spaceShip_;
    object().SetPosition(FollowPosition(jet.position(), jet.rotation(), offset, ship.speed(),
                                        ship.cruiseSpeed, ship.boostSpeed()));
    LookAtTarget();
}

void CameraScript::WatchStep() { LookAtTarget(); }

Vec3 CameraScript::FollowPosition(const Vec3& targetPosition, const Quat& targetRotation, const Vec3& offset,
                                  float speed, float cruiseSpeed, float boostSpeed) {
    float z = offset.z;
    if (speed > cruiseSpeed) z += engine::Lerp(0, kMaxBoostPullBack, (speed - cruiseSpeed) / boostSpeed);
    const Vec3 angles = engine::EulerAngles(targetRotation);
    const Quat pitchAndYaw = engine::Euler(angles.x, angles.y, 0);
    return targetPosition - pitchAndYaw * Vec3{offset.x, offset.y, z};
}

void CameraScript::LookAtTarget() {
    engine::Object& self = object();
    const Vec3 towards = Target("looking at the jet").position() - self.position();
    // Standing on the jet there is no direction to look in: keep the current one.
    if (engine::Magnitude(towards) == 0) return;
    self.SetRotation(engine::LookRotation(towards, engine::vec3::up));
}

engine::Object& CameraScript::Target(const char* what) {
    engine::Object* jet = target_.get();
    if (!jet) {
        cameraDelegate_ = nullptr;  // say it once, not every frame
        throw std::logic_error(std::string("CameraScript: ") + what + " needs a jet; call SetTarget first");
    }
    return *jet;
}

engine::Camera& CameraScript::OwnCamera() {
    auto* camera = object().GetComponent<engine::Camera>();
    if (!camera)
        throw engine::AuthoringError("CameraScript on '" + object().path() + "' has no Camera beside it");
    return *camera;
}

}  // namespace game
