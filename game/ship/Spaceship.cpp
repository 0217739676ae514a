/*
 * Moves the jet along its track frame by frame, as a small state machine. OnStarted() gathers the
 * parts the jet needs; StartShip() and StopShip() pick the state, and OnUpdate() runs that state's
 * speed rule, then PositionStep(), then RotationStep(). distanceOnPath_ ties them together:
 * PositionStep() advances it, RotationStep() reads the path's rotation at it, and lockOnPath()
 * sets it afresh when a track is touched. MissedTrack() ends the flight by handing the jet to
 * physics.
 */
#include "game/ship/Spaceship.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {
namespace {

using engine::Vec3;

constexpr float kStartRampRate = 0.5f;  // start ramp: cruise speed after 2 s
constexpr float kStopRampRate = 0.7f;   // stop ramp: standstill after 1/0.7 s
constexpr float kApproachSpeed = 5;     // speed at the checkpoint
constexpr float kRestDistance = 0.4f;   // the checkpoint counts as reached this close
constexpr float kLostBelow = -40;       // a fall this far below the path loses the jet
const Vec3 kBoostLinesAhead{0, 0, 20};

}  // namespace

void Spaceship::Describe(engine::ComponentType<Spaceship>& t) {
    t.field("audioSource", &Spaceship::audioSource)
        .field("boostAudioSource", &Spaceship::boostAudioSource)
        .field("shiftAudio", &Spaceship::shiftAudio)
        .field("lockAudio", &Spaceship::lockAudio)
        .field("jumpAudio", &Spaceship::jumpAudio)
        .field("trackStopperHitAudio", &Spaceship::trackStopperHitAudio)
        .field("laserGridHitAudio", &Spaceship::laserGridHitAudio)
        .field("finishReachedAudio", &Spaceship::finishReachedAudio)
        .field("explosionAudio", &Spaceship::explosionAudio)
        .field("mineHitAudio", &Spaceship::mineHitAudio)
        .field("obstacleHitAudio", &Spaceship::obstacleHitAudio)
        .field("endOfPathInstruction", &Spaceship::endOfPathInstruction)
        .field("maxJumpSpeed", &Spaceship::maxJumpSpeed)
        .field("shiftSpeed", &Spaceship::shiftSpeed)
        .field("fuelParticlesPrefab", &Spaceship::fuelParticlesPrefab)
        .field("boostParticlesPrefab", &Spaceship::boostParticlesPrefab)
        .field("mineExplosionPrefab", &Spaceship::mineExplosionPrefab)
        .field("spaceCraftAnimation", &Spaceship::spaceCraftAnimation)
        .field("boostTrail", &Spaceship::boostTrail)
        .field("cruiseSpeed", &Spaceship::cruiseSpeed)
        .field("boostRate", &Spaceship::boostRate)
        .field("mileage", &Spaceship::mileage)
        .field("headlights", &Spaceship::headlights)
        .field("engines", &Spaceship::engines)
        .timed("Explode", &Spaceship::Explode);
}

// ---- Level flow ----------------------------------------------------------------------------

void Spaceship::StartShip() {
    // Only the run's counter restarts; distanceOnPath_ keeps the jet's place on its current path.
    distanceTotal_ = 0;
    speedTime_ = 0;
    activeState_ = ActiveState::START;
    engine::Log::Info("Start Ship()");
}

void Spaceship::StopShip() {
    engine::Log::Info("Spaceship: StopShip()");
    activeState_ = ActiveState::STOP;
    stopSpeed_ = speed_;
}

// A distance of 25 gives 2.5 and rounds to 2; 35 gives 3.5 and rounds to 4.
int Spaceship::DistanceInUnits(float distance) { return engine::RoundToInt(distance / 10.0f); }

float Spaceship::GetFuelDepletionRate() const { return cruiseSpeed / static_cast<float>(mileage) * 100.0f; }

float Spaceship::GetBoostDepletionRate() const {
    // An integer division by zero is undefined, so a zero rate is answered first. The division
    // drops the fraction: a rate of 30 gives 3.
    if (boostRate == 0) return 0;
    return static_cast<float>(100 / boostRate);
}

void Spaceship::TurnOnLights() {
    if (engine::Object* h = headlights.get()) h->SetActive(true);
}

void Spaceship::TurnOffLights() {
    if (engine::Object* h = headlights.get()) h->SetActive(false);
}

void Spaceship::PauseAudio() {
    if (auto* a = audioSource.get()) a->Pause();
}

void Spaceship::UnPauseAudio() {
    if (auto* a = audioSource.get()) a->UnPause();
}

// ---- Set-up and frame ----------------------------------------------------------------------

void Spaceship::OnStarted() {
    // The most that a boost adds: a cruise speed of 100 gives 50, so a full boost flies at 150.
    boostSpeed_ = cruiseSpeed * 0.5f;
    spaceShipBody_.Reset(object().GetComponent<engine::Rigidbody>());
    engine::Object* lines = world().Find("BoostLines");
    boostLinesPrefab_.Reset(lines);
    boostLines_.Reset(lines ? lines->GetComponent<engine::ParticleSystem>() : nullptr);
    if (engine::Object* e = engines.get()) maxEngineSizeZ_ = e->localScale().z;

    // Everything above is taken; now say once what the jet will have to do without.
    std::string missing;
    auto need = [&missing](bool ok, const char* what) {
        if (!ok) missing += missing.empty() ? what : std::string(", ") + what;
    };
    need(spaceShipBody_.get(), "a Rigidbody on the jet");
    need(boostLines_.get(), "an active scene object \"BoostLines\" with a ParticleSystem");
    need(engines.get(), "engines");
    need(audioSource.get(), "audioSource");
    if (!missing.empty())
        throw engine::AuthoringError("Spaceship on '" + object().path() + "' is missing " + missing);
}

void Spaceship::OnUpdate() {
    const float dt = world().time().deltaTime;
    switch (activeState_) {
        case ActiveState::FINISH:
            ApproachStep(dt);
            PositionStep(dt);
            RotationStep();
            break;
        case ActiveState::STOP:
            StopStep(dt);
            PositionStep(dt);
            RotationStep();
            break;
        case ActiveState::START:
            // Rebuilt from the ramp on each frame, so the boost step below can add its share
            // without piling up: cruise 100 with a share of 25 stays at 125 from frame to frame.
            speed_ = engine::Lerp(0, cruiseSpeed, speedTime_);
            speedTime_ += kStartRampRate * dt;
            if (auto* a = audioSource.get()) a->SetVolume(speedTime_);
            if (boostDelegate_) (this->*boostDelegate_)();
            PositionStep(dt);
            RotationStep();
            break;
        case ActiveState::IDLE:
        case ActiveState::CRASH:
            break;
    }

    engine::Object& self = object();
    // Comes after the motion steps, so the lines take this frame's pose, 20 units ahead along the
    // jet's own forward axis.
    if (auto* lines = boostLines_.get(); lines && lines->isPlaying()) {
        if (engine::Object* holder = boostLinesPrefab_.get()) {
            const engine::Quat r = self.rotation();
            holder->SetPositionAndRotation(self.position() + r * kBoostLinesAhead, r);
        }
    }
    if (engine::Object* e = engines.get())
        e->SetLocalScale({1, 1, engine::Lerp(0, maxEngineSizeZ_, speed_ / cruiseSpeed)});
}

void Spaceship::ApproachStep(float /*dt*/) {
    // The speed follows the distance left, not the time: with a cruise speed of 45 and half of
    // stopDistance_ to go, it is 5 + 0.5 * 40 = 25.
    const float d = engine::Distance(object().position(), finishPosition_);
    speed_ = engine::Lerp(kApproachSpeed, cruiseSpeed, d / stopDistance_);
    if (d <= kRestDistance) {
        speed_ = 0;
        // Raised before the change to IDLE, so listeners still get true from IsStationReached().
        onSubLevelComplete.Raise();
        activeState_ = ActiveState::IDLE;
    }
}

void Spaceship::StopStep(float dt) {
    // From a stopSpeed_ of 70 the speed is 35 once stopTime_ is 0.5. The ramp ends on its target
    // 0, which the exact test below relies on; a jet that is already still goes idle on the first
    // step.
    speed_ = engine::Lerp(stopSpeed_, 0, stopTime_);
    stopTime_ += kStopRampRate * dt;
    if (speed_ == 0) {
        engine::Log::Info("Spaceship: Ship Stopped");
        activeState_ = ActiveState::IDLE;
    }
}

void Spaceship::PositionStep(float dt) {
    engine::Object& self = object();
    const float step = speed_ * dt;
    distanceOnPath_ += step;
    distanceTotal_ += step;

    // The rotation is still the previous frame's (or the latest lock's): this frame's comes after.
    const engine::Quat rotation = self.rotation();
    // Without a path the jet keeps its place. Past the end it flies straight on along its heading,
    // because a lookup there would obey endOfPathInstruction, which by default loops back to the
    // start.
    engine::PathCreator* path = currentPathComponent_.get();
    if (!path)
        pathPosition_ = self.position();
    else if (HasReachedPathEnd(distanceOnPath_))
        pathPosition_ = pathPosition_ + (rotation * engine::vec3::forward) * step;
    else
        pathPosition_ = path->GetPointAtDistance(distanceOnPath_, endOfPathInstruction);

    switch (jumpState_) {
        case JumpState::FREE:
            // Falling from rest at path height, the jet passes 40 units after about 0.73 s, at a
            // fall speed near 110. It is then lost with a third of that speed and half its forward
            // speed.
            jumpVector_ += engine::vec3::down * jumpSpeed_ * dt;
            jumpSpeed_ += dt * ShipConstants::JUMP_FREE_FALL_FACTOR;
            if (jumpVector_.y < kLostBelow)
                MissedTrack({0, jumpSpeed_ / -3, speed_ * 0.5f}, engine::vec3::zero);
            break;
        case JumpState::JUMP:
            // A maxJumpSpeed of 50 rises for 0.5 s to about 12.5 units, then turns into a fall
            // with jumpSpeed_ near zero.
            if (jumpSpeed_ > 0) {
                jumpVector_ += engine::vec3::up * jumpSpeed_ * dt;
                jumpSpeed_ -= dt * ShipConstants::JUMP_UP_SPEED_FACTOR;
            } else {
                jumpState_ = JumpState::FREE;
            }
            break;
        case JumpState::INIT:
        case JumpState::LOCKED:
            break;
    }

    // The state decides whether a shift runs, since ShiftStep() leaves the delegate set. The move
    // comes first because the delegate tests whether the target has been reached.
    if (shiftState_ == ShiftState::SHIFTING || shiftState_ == ShiftState::LOCKING) {
        laneVector_ = engine::MoveTowards(laneVector_, shiftToLane_, shiftSpeed * dt);
        if (shiftDelegate_) (this->*shiftDelegate_)();
    }

    self.SetPosition((pathPosition_ + jumpVector_) + rotation * laneVector_);
}

void Spaceship::RotationStep() {
    if (engine::PathCreator* path = currentPathComponent_.get())
        object().SetRotation(path->GetRotationAtDistance(distanceOnPath_, endOfPathInstruction));
}

// ---- Tracks --------------------------------------------------------------------------------

bool Spaceship::HasReachedPathEnd(float dst) {
    engine::PathCreator* path = currentPathComponent_.get();
    if (!path) return false;
    return dst / path->length() >= 1;
}

// Finds the nearest vertex, then which side of it the position lies on. On a straight path with
// vertices at 0, 10 and 20, position 7 is nearest to 10 but only 7 from the vertex before, less
// than that segment's 10, so the result is 0 + 7. Position 13 is 13 from that vertex, so it lies
// beyond and gives 10 + 3. Beside the path the result is an estimate.
float Spaceship::GetClosestVertexDistance(const Vec3& position) {
    engine::PathCreator* pathComponent = currentPathComponent_.get();
    if (!pathComponent) throw std::logic_error("Spaceship::GetClosestVertexDistance needs a current path");
    const engine::VertexPath& path = pathComponent->path();
    const engine::PathTransform placement = pathComponent->placement();
    const int n = path.NumPoints();
    const auto& lengths = path.cumulativeLengths;

    float best = engine::Distance(path.GetPoint(0, placement), position);
    int k = 0;
    for (int i = 1; i < n; ++i) {
        const float d = engine::Distance(path.GetPoint(i, placement), position);
        if (d < best) {
            best = d;
            k = i;
        }
    }
    if (k == 0) return lengths[0] + best;
    const float e = engine::Distance(path.GetPoint(k - 1, placement), position);
    if (e < lengths[k] - lengths[k - 1]) return lengths[k - 1] + e;
    return lengths[k] + best;
}

void Spaceship::lockOnPath(engine::Object& track, const Vec3& closestPoint) {
    PlayOneShot(lockAudio, 0.5f);
    auto* path = track.GetComponentInParent<engine::PathCreator>();
    if (!path)
        throw engine::AuthoringError("Spaceship: track '" + track.path() +
                                     "' has no PathCreator on itself or an ancestor");
    // The order matters: the distance is measured on the new path, and RotationStep() reads the
    // rotation at that distance. The next PositionStep() turns the lane offset by this rotation.
    currentPathComponent_.Reset(path);
    distanceOnPath_ = GetClosestVertexDistance(closestPoint);
    RotationStep();
    if (jumpState_ == JumpState::FREE) {
        jumpVector_ = zeroVector_;
        if (auto* anim = spaceCraftAnimation.get()) anim->CrossFade("land");
    }
    // A right shift that touches a track at x = 14 becomes 14 - 20 = -6, while at x = 4 it stays
    // 4. Both then slide to 0, where ShiftStep() ends the shift.
    if (shiftState_ == ShiftState::SHIFTING) {
        // Past half a lane the touched track is the next one: re-express the offset against it.
        if (std::abs(laneVector_.x) > 10) laneVector_.x -= shiftToLane_.x;
        shiftToLane_ = zeroVector_;
        shiftState_ = ShiftState::LOCKING;
    }
    jumpState_ = JumpState::LOCKED;
}

void Spaceship::MissedTrack(const Vec3& velocity, const Vec3& angularVelocity) {
    engine::Log::Info("Missed Track");
    // Set even outside START, so canShift() and canJump() refuse from here on.
    shiftState_ = ShiftState::MISSED;
    if (activeState_ != ActiveState::START) return;
    activeState_ = ActiveState::CRASH;

    const engine::Quat rotation = object().rotation();
    if (engine::Rigidbody* body = spaceShipBody_.get()) {
        body->SetVelocity(rotation * velocity);
        body->SetAngularVelocity(rotation * angularVelocity);
    }
    if (auto* anim = spaceCraftAnimation.get()) anim->Stop();
    if (engine::Rigidbody* body = spaceShipBody_.get()) {
        body->useGravity = true;
        body->isKinematic = false;  // from now on physics carries the jet
    }
    // Raised last, so listeners find the state at CRASH and the body already under physics.
    onShipMissedTrack.Raise();
}

void Spaceship::PlayOneShot(const engine::ClipRef& clip, float volumeScale) {
    if (auto* a = audioSource.get(); a && clip) a->PlayOneShot(clip, volumeScale);
}

}  // namespace game
