#pragma once
// The chase camera of a planet scene. It waits at the menu spot, flies to a ready spot behind
// the jet when a run begins and says so once it is there, chases the jet during the run and,
// once the jet has crashed or left the track, stays put and turns to watch it.
//
// All movement runs after the frame's updates, so it sees the jet where it is this frame. One
// behaviour (approach, follow or watch) or none is in the slot at a time; every command simply
// replaces it.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/ship/Spaceship.h"

namespace engine {
class Camera;
}

namespace game {

class CameraScript final : public engine::Component {
public:
    STARLANE_COMPONENT(CameraScript);

    using CameraReadyEvent = engine::Event<>;
    // The behaviour run after every frame: one of the camera's own steps, or nothing.
    using CameraDelegate = void (CameraScript::*)();

    static constexpr float kMinApproachSpeed = 20;  // units per second at the very end of an approach
    static constexpr float kReadyDistance = 0.5f;
    static constexpr float kMaxBoostPullBack = 5;
    static inline const engine::Colour kDarkBackground{0, 0, 0, 1};

    CameraReadyEvent onCameraReady;  // once at the end of each approach

    // Designer fields; each planet scene sets its own.
    engine::Vec3 mainMenuPosition{0, 0, 0};  // menu view, and the start of an approach from the menu
    engine::Vec3 startOffset{0, 0, 0};       // start of any other approach, in the jet's axes
    engine::Vec3 offset{0, 0, 0};            // chase offset, subtracted in the jet's axes
    float cameraSpeedMenu = 0;               // top speed of an approach from the menu
    float cameraSpeedRetry = 0;              // top speed of any other approach

    void SetMenuPosition();
    void SetTarget(Spaceship& ship);
    void StartCamera(bool fromMenuPosition);
    void AttachCamera();
    void DetachCamera();

    void SetCameraFar(int far);
    void SetBGDark();
    void ResetBGColor();

    // Where the chase puts the camera: the offset turned by the jet's pitch and yaw (its roll is
    // ignored), pushed back by up to kMaxBoostPullBack as the speed rises above cruise.
    static engine::Vec3 FollowPosition(const engine::Vec3& targetPosition, const engine::Quat& targetRotation,
                                       const engine::Vec3& offset, float speed, float cruiseSpeed,
                                       float boostSpeed);

    // The approach in progress (or the last one).
    const engine::Vec3& readyPosition() const { return readyPosition_; }
    float maxCameraSpeed() const { return maxCameraSpeed_; }
    float cameraSpeed() const { return cameraSpeed_; }
    float initDistance() const { return initDistance_; }
    const engine::Colour& originalBgColor() const { return originalBgColor_; }
    Spaceship* spaceShip() const { return spaceShip_.get(); }

    static void Describe(engine::ComponentType<CameraScript>& t);

protected:
    void OnCreated() override;
    void OnLateUpdate() override;
    void OnDisabled() override;

private:
    void ApproachStep();
    void FollowStep();
    void WatchStep();
    void OnShipCrashed();
    void OnShipMissedTrack();
    void LookAtTarget();
    engine::Object& Target(const char* what);
    engine::Camera& OwnCamera();

    CameraDelegate cameraDelegate_ = nullptr;
    engine::Ref<Spaceship> spaceShip_;
    engine::Ref<engine::Object> target_;
    engine::Vec3 readyPosition_{0, 0, 0};
    float maxCameraSpeed_ = 0;
    float cameraSpeed_ = 0;
    float initDistance_ = 0;
    engine::Colour originalBgColor_{0, 0, 0, 0};
    bool bgDark_ = false;  // the background is the camera's own black, originalBgColor_ holds the real one
};

}  // namespace game
