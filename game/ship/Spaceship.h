#pragma once
// The player's jet. It flies itself along the centre line of the track it is locked onto, at a
// speed that ramps up to its cruise speed, and carries a lane offset (sideways, in its own
// axes) and a jump offset (world up) on top of the path point. Trigger contacts lock it onto
// tracks and end the station; the level flow starts and stops it and listens to its events.
//
// On a path the jet takes the path's rotation: forward along its direction, up along its normal.
// Track paths therefore turn their normals up (normalsAngle 90, as the Track template does);
// the lane offset then runs along the road's side.
//
// The rigid body stays kinematic (placed by the jet every frame) until the jet is lost or
// crashes; then it is handed to physics with the velocities the loss gives it.
//
// The code is split by concern: Spaceship.cpp (set-up, frame, tracks), SpaceshipCommands.cpp
// (shift, jump, boost and their per-frame steps), SpaceshipContacts.cpp (contacts, crash,
// pickups).

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "game/ship/ShipConstants.h"
#include "game/ship/ShipStates.h"

namespace game {

class BoostHandler;  // the boost gauge this jet drains; owned by the HUD

class Spaceship final : public engine::Component {
public:
    STARLANE_COMPONENT(Spaceship);

    using FinishReachedEvent = engine::Event<>;
    using SubLevelCompleteEvent = engine::Event<>;
    using CrashedEvent = engine::Event<>;
    using MissedTrackEvent = engine::Event<>;
    using EnterDarkAreaEvent = engine::Event<>;
    using ExitDarkAreaEvent = engine::Event<>;
    using FuelCollectedEvent = engine::Event<>;
    using BoostCollectedEvent = engine::Event<>;
    // Per-frame steps: one of the jet's own methods, or nothing.
    using ShiftDelegate = void (Spaceship::*)();
    using BoostDelegate = void (Spaceship::*)();

    FinishReachedEvent onFinishReached;        // entered the finish; state already FINISH
    SubLevelCompleteEvent onSubLevelComplete;  // at rest at the checkpoint; still FINISH during the call
    CrashedEvent onShipCrashed;                // a hazard destroyed the jet; state already CRASH
    MissedTrackEvent onShipMissedTrack;        // left the tracks in flight; state already CRASH
    EnterDarkAreaEvent onEnterDarkArea;
    ExitDarkAreaEvent onExitDarkArea;
    FuelCollectedEvent onFuelCollected;
    BoostCollectedEvent onBoostCollected;

    static constexpr engine::Vec3 RIGHT_LANE{20, 0, 0};
    static constexpr engine::Vec3 LEFT_LANE{-20, 0, 0};

    // Designer fields.
    engine::Ref<engine::AudioSource> audioSource;  // engine sound; every one-shot plays on it
    engine::Ref<engine::AudioSource> boostAudioSource;
    engine::ClipRef shiftAudio, lockAudio, jumpAudio, trackStopperHitAudio, laserGridHitAudio,
        finishReachedAudio, explosionAudio, mineHitAudio, obstacleHitAudio;
    engine::EndOfPathInstruction endOfPathInstruction = engine::EndOfPathInstruction::Loop;
    float maxJumpSpeed = 0;
    float shiftSpeed = 0;
    engine::TemplateRef fuelParticlesPrefab, boostParticlesPrefab, mineExplosionPrefab;
    engine::Ref<engine::Animation> spaceCraftAnimation;  // clips "jump", "land", "shiftLeft", "shiftRight"
    engine::Ref<engine::ParticleSystem> boostTrail;
    float cruiseSpeed = 0;
    std::int32_t boostRate = 0;              // sets the boost drain
    std::int32_t mileage = 0;                // sets the fuel drain; must be positive
    engine::Ref<engine::Object> headlights;  // may be empty
    engine::Ref<engine::Object> engines;     // flames, stretched along local z with the speed

    // Level flow.
    void StartShip();
    void StopShip();
    bool IsStationReached() const { return activeState_ == ActiveState::FINISH; }
    float GetDistanceTravelled() const { return distanceTotal_; }
    int GetTotalDistanceInUnits() const { return DistanceInUnits(distanceTotal_); }
    // The distance shown to the player and paid in coins: tenths, halves to even.
    static int DistanceInUnits(float distance);
    float GetFuelDepletionRate() const;
    float GetBoostDepletionRate() const;
    void TurnOnLights();  // headlights, when the jet has them
    void TurnOffLights();
    void PauseAudio();
    void UnPauseAudio();

    // Commands, from the input hub's events; each is ignored in the wrong state.
    void ShiftLeft();
    void ShiftRight();
    void Jump();
    void Boost();
    void StopBoost();

    // Makes the touched track the current one; closestPoint is its collider's point nearest
    // the jet. Throws engine::AuthoringError when no path component is on it or an ancestor.
    void lockOnPath(engine::Object& track, const engine::Vec3& closestPoint);
    // Loses the jet (only in START); both vectors in the jet's own axes.
    void MissedTrack(const engine::Vec3& velocity, const engine::Vec3& angularVelocity);
    bool HasReachedPathEnd(float dst);
    // Travelled distance along the current path for a world position: a scan of every vertex.
    float GetClosestVertexDistance(const engine::Vec3& position);

    // Read-only views of the motion for the level flow, camera, HUD and tools.
    float speed() const { return speed_; }
    float boostSpeed() const { return boostSpeed_; }
    BoostHandler* boostHandler() const { return boostHandler_.get(); }
    void SetBoostHandler(BoostHandler* gauge);
    ActiveState activeState() const { return activeState_; }
    JumpState jumpState() const { return jumpState_; }
    ShiftState shiftState() const { return shiftState_; }
    engine::PathCreator* currentPathComponent() const { return currentPathComponent_.get(); }
    float distanceOnPath() const { return distanceOnPath_; }
    const engine::Vec3& laneVector() const { return laneVector_; }
    const engine::Vec3& jumpVector() const { return jumpVector_; }
    const engine::Vec3& pathPosition() const { return pathPosition_; }
    const engine::Vec3& finishPosition() const { return finishPosition_; }
    float stopDistance() const { return stopDistance_; }
    float speedTime() const { return speedTime_; }
    float stopTime() const { return stopTime_; }
    float boostSpeedTime() const { return boostSpeedTime_; }
    float jumpSpeed() const { return jumpSpeed_; }
    const engine::Vec3& shiftToLane() const { return shiftToLane_; }
    bool hasShiftStep() const { return shiftDelegate_ != nullptr; }
    bool hasBoostStep() const { return boostDelegate_ != nullptr; }
    bool boostFading() const { return boostDelegate_ == &Spaceship::ReachCruiseSpeed; }
    engine::Rigidbody* spaceShipBody() const { return spaceShipBody_.get(); }
    void setJumpState(JumpState s) { jumpState_ = s; }
    void setShiftState(ShiftState s) { shiftState_ = s; }

    // Contacts: tracks lock the jet on, hazards crash it, pickups and dark areas are reported,
    // the finish starts the approach to the checkpoint.
    void OnTriggerEntered(engine::Collider& other) override;

    static void Describe(engine::ComponentType<Spaceship>& t);

protected:
    void OnEnabled() override;  // subscribes the commands to the input hub
    void OnDisabled() override;
    void OnStarted() override;
    void OnUpdate() override;

private:
    bool canShift() const { return shiftState_ == ShiftState::LOCKED; }
    bool canJump() const {
        return shiftState_ == ShiftState::LOCKED && jumpState_ != JumpState::JUMP &&
               jumpState_ != JumpState::FREE;
    }
    void ShiftLeftDelegate();
    void ShiftRightDelegate();
    void ShiftStep(float missedSpeedX, float missedRoll);
    void ReachBoostSpeed();
    void ReachCruiseSpeed();
    float BoostGaugeValue() const;
    void Crash();
    void Explode();
    void ExplodeAudio();
    void FuelCollected();
    void BoostCollected();
    void EnterDarkArea(engine::Object& trigger);

    void ApproachStep(float dt);
    void StopStep(float dt);
    void PositionStep(float dt);
    void RotationStep();
    void ReachFinish(engine::Object& finish);
    void CancelBoost();
    void PlayOneShot(const engine::ClipRef& clip, float volumeScale);

    engine::Ref<engine::Rigidbody> spaceShipBody_;
    engine::Ref<engine::PathCreator> currentPathComponent_;
    engine::Ref<BoostHandler> boostHandler_;
    engine::Ref<engine::Object> boostLinesPrefab_;  // the scene's "BoostLines" object
    engine::Ref<engine::ParticleSystem> boostLines_;
    ShiftDelegate shiftDelegate_ = nullptr;
    BoostDelegate boostDelegate_ = nullptr;

    float jumpSpeed_ = 0;
    float distanceOnPath_ = 0;
    float distanceTotal_ = 0;
    engine::Vec3 zeroVector_{0, 0, 0};
    engine::Vec3 laneVector_{0, 0, 0};
    engine::Vec3 jumpVector_{0, 0, 0};
    engine::Vec3 pathPosition_{0, 0, 0};
    engine::Vec3 shiftToLane_{0, 0, 0};
    engine::Vec3 finishPosition_{0, 0, 0};
    float stopDistance_ = 0;
    ActiveState activeState_ = ActiveState::IDLE;
    JumpState jumpState_ = JumpState::INIT;
    ShiftState shiftState_ = ShiftState::LOCKED;
    float speedTime_ = 0;       // start ramp; grows without bound
    float boostSpeedTime_ = 0;  // boost ramp, in [0, 1]
    float speed_ = 0;
    float boostSpeed_ = 0;
    float stopSpeed_ = 0;
    float stopTime_ = 0;  // stop ramp; never reset
    float maxEngineSizeZ_ = 0;
};

}  // namespace game
