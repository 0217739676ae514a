// The jet's commands and the per-frame steps that carry them out: shifting a lane, jumping,
// boosting and its fade.

#include "engine/core/World.h"
#include "game/gauges/BoostHandler.h"
#include "game/input/EventManager.h"
#include "game/ship/Spaceship.h"

namespace game {
namespace {

constexpr float kShiftVolume = 0.4f;
constexpr float kJumpVolume = 0.6f;
constexpr float kBoostRampRate = 2;  // full boost share half a second after the press
constexpr float kMissedRoll = 4;     // radians per second about the forward axis

}  // namespace

// Mirrors OnDisabled(): each subscription made here is taken back there, so a new command needs a
// line in both.
void Spaceship::OnEnabled() {
    EventManager::onTapLeft.Subscribe(this, &Spaceship::ShiftLeft);
    EventManager::onTapRight.Subscribe(this, &Spaceship::ShiftRight);
    EventManager::onJumpPress.Subscribe(this, &Spaceship::Jump);
    EventManager::onBoostPress.Subscribe(this, &Spaceship::Boost);
    EventManager::onBoostRelease.Subscribe(this, &Spaceship::StopBoost);
}

void Spaceship::OnDisabled() {
    // The hub's events are class-level and outlive every jet.
    EventManager::onTapLeft.Unsubscribe(this, &Spaceship::ShiftLeft);
    EventManager::onTapRight.Unsubscribe(this, &Spaceship::ShiftRight);
    EventManager::onJumpPress.Unsubscribe(this, &Spaceship::Jump);
    EventManager::onBoostPress.Unsubscribe(this, &Spaceship::Boost);
    EventManager::onBoostRelease.Unsubscribe(this, &Spaceship::StopBoost);
}

void Spaceship::SetBoostHandler(BoostHandler* gauge) { boostHandler_.Reset(gauge); }

// ---- Shift ---------------------------------------------------------------------------------

void Spaceship::ShiftLeft() {
    // A press during a shift is dropped, not queued. The jump state is not tested, so a shift can
    // also start in the air.
    if (!canShift()) return;
    shiftDelegate_ = &Spaceship::ShiftLeftDelegate;
    shiftToLane_ = LEFT_LANE;
    PlayOneShot(shiftAudio, kShiftVolume);
    if (auto* anim = spaceCraftAnimation.get()) anim->CrossFade("shiftLeft");
    shiftState_ = ShiftState::SHIFTING;
}

void Spaceship::ShiftRight() {
    if (!canShift()) return;
    shiftDelegate_ = &Spaceship::ShiftRightDelegate;
    shiftToLane_ = RIGHT_LANE;
    PlayOneShot(shiftAudio, kShiftVolume);
    if (auto* anim = spaceCraftAnimation.get()) anim->CrossFade("shiftRight");
    shiftState_ = ShiftState::SHIFTING;
}

// The roll has the opposite sign to the sideways speed, and the right shift mirrors both.
void Spaceship::ShiftLeftDelegate() { ShiftStep(-shiftSpeed, kMissedRoll); }

void Spaceship::ShiftRightDelegate() { ShiftStep(shiftSpeed, -kMissedRoll); }

// Runs after each lane move and acts only once the target is reached. A right shift with
// shiftSpeed 40 covers its 20 units in 0.5 s. If a track was touched on the way, lockOnPath() has
// set LOCKING and a target of 0, and arriving there ends the shift; if not, a jet that is not in a
// jump or fall is lost, keeping its sideways and forward speed.
void Spaceship::ShiftStep(float missedSpeedX, float missedRoll) {
    // Exact: the lane move lands exactly on its target.
    if (laneVector_.x != shiftToLane_.x) return;
    if (shiftState_ == ShiftState::LOCKING) {
        shiftState_ = ShiftState::LOCKED;
        return;
    }
    // A full lane covered and no track touched. In the air the jet holds the offset until it
    // lands or falls too far.
    if (jumpState_ == JumpState::LOCKED) MissedTrack({missedSpeedX, 0, speed_}, {0, 0, missedRoll});
}

// ---- Jump ----------------------------------------------------------------------------------

void Spaceship::Jump() {
    // Needs a settled lane, so no jump starts during a shift, nor a second one in the air.
    if (!canJump()) return;
    PlayOneShot(jumpAudio, kJumpVolume);
    if (auto* anim = spaceCraftAnimation.get()) anim->CrossFade("jump");
    jumpState_ = JumpState::JUMP;
    jumpVector_ = zeroVector_;
    jumpSpeed_ = maxJumpSpeed;
}

// ---- Boost ---------------------------------------------------------------------------------

float Spaceship::BoostGaugeValue() const {
    BoostHandler* gauge = boostHandler_.get();
    engine::Slider* slider = gauge ? gauge->boostSlider.get() : nullptr;
    return slider ? slider->value() : 0;  // no gauge counts as empty
}

void Spaceship::Boost() {
    // An empty gauge refuses the boost before any sound or particles start. boostSpeedTime_ is
    // kept, so a press during the fade picks up the ramp where it stands.
    if (BoostGaugeValue() == 0) return;
    if (auto* a = boostAudioSource.get()) a->Play();
    boostDelegate_ = &Spaceship::ReachBoostSpeed;
    if (auto* trail = boostTrail.get()) trail->Play();
    if (auto* lines = boostLines_.get()) lines->Play();
}

void Spaceship::StopBoost() {
    // Only swaps the step, so the extra speed fades over several frames and the sound plays until
    // ReachCruiseSpeed() stops it. With no boost running, that step adds zero and clears itself.
    boostDelegate_ = &Spaceship::ReachCruiseSpeed;
    if (auto* trail = boostTrail.get()) trail->Stop();
    if (auto* lines = boostLines_.get()) lines->Stop();
}

void Spaceship::CancelBoost() {
    // No fade here: with the step gone, nothing adds the boost share from the next frame on.
    boostDelegate_ = nullptr;
    if (auto* trail = boostTrail.get()) trail->Stop();
    if (auto* lines = boostLines_.get()) lines->Stop();
}

void Spaceship::ReachBoostSpeed() {
    const float dt = world().time().deltaTime;
    // Adds to the speed that OnUpdate() has just rebuilt. With boostSpeed_ at 50, a ramp at 0.4
    // adds 20; a frame of 0.05 s lifts it to 0.5, so the next adds 25.
    speed_ = engine::Lerp(0, boostSpeed_, boostSpeedTime_) + speed_;
    boostSpeedTime_ = engine::Clamp(boostSpeedTime_ + kBoostRampRate * dt, 0.0f, 1.0f);
    if (auto* a = boostAudioSource.get()) a->SetVolume(boostSpeedTime_);
    if (BoostHandler* gauge = boostHandler_.get()) gauge->DepleteBoost();
    // Read after the drain, so the frame that empties the gauge also starts the fade.
    if (BoostGaugeValue() == 0) StopBoost();
}

void Spaceship::ReachCruiseSpeed() {
    const float dt = world().time().deltaTime;
    speed_ = engine::Lerp(0, boostSpeed_, boostSpeedTime_) + speed_;
    boostSpeedTime_ = engine::Clamp(boostSpeedTime_ - kBoostRampRate * dt, 0.0f, 1.0f);
    if (auto* a = boostAudioSource.get()) a->SetVolume(boostSpeedTime_);
    // The clamp makes the ramp end on exactly 0, so this test is met and the step removes itself.
    if (boostSpeedTime_ == 0) {
        boostDelegate_ = nullptr;
        if (auto* a = boostAudioSource.get()) a->Stop();
    }
}

}  // namespace game
