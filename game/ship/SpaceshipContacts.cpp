// What the jet does with the things it touches: tracks, hazards, pickups, dark areas and the
// finish; the crash and the explosion that follows it.

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/ship/Spaceship.h"

namespace game {
namespace {

constexpr float kObstacleHitVolume = 0.7f;
constexpr float kFinishVolume = 3;
constexpr float kExplodeDelay = 0.6f;      // the crash sound first, the fireball after
constexpr float kMineRemovalDelay = 0.6f;  // the mine stays until its blast has covered it
constexpr float kBrakeCutStopTime = 0.8f;  // a hazard while braking only shortens the stop

}  // namespace

void Spaceship::OnTriggerEntered(engine::Collider& other) {
    // Once crashed, the jet ignores every further contact, so wreckage tumbling through a second
    // hazard does not queue another explosion or raise onShipCrashed again.
    if (activeState_ == ActiveState::CRASH) return;
    engine::Object& o = other.object();
    if (o.CompareTag("Track")) {
        // A shift locks onto the track it reaches even while the jet is still locked to the last.
        if (jumpState_ != JumpState::LOCKED || shiftState_ == ShiftState::SHIFTING)
            lockOnPath(o, other.ClosestPoint(object().position()));
    } else if (o.CompareTag("Obstacle")) {
        PlayOneShot(obstacleHitAudio, kObstacleHitVolume);
        Crash();
    } else if (o.CompareTag("Laser")) {
        PlayOneShot(laserGridHitAudio, 1);
        Crash();
    } else if (o.CompareTag("Track Stopper")) {
        // Looked up before the sound and the crash, so a stopper without the child throws while
        // the jet is still unchanged.
        engine::Object* sparks = o.FindChild("Sparks");
        if (!sparks)
            throw engine::AuthoringError("Spaceship: stopper '" + o.path() +
                                         "' has no child named \"Sparks\"");
        PlayOneShot(trackStopperHitAudio, 1);
        sparks->SetActive(true);
        Crash();
    } else if (o.CompareTag("Mine")) {
        NeedReferences({{mineExplosionPrefab, "mineExplosionPrefab"}});
        world().Destroy(&o, kMineRemovalDelay);
        // The blast appears where the jet is, not at the mine's own position.
        world().Instantiate(mineExplosionPrefab, object().position(), engine::kIdentity);
        PlayOneShot(mineHitAudio, 1);
        Crash();
    } else if (o.CompareTag("Finish")) {
        ReachFinish(o);
    } else if (o.CompareTag("Boost Capsule")) {
        NeedReferences({{boostParticlesPrefab, "boostParticlesPrefab"}});
        BoostCollected();
        world().Destroy(&o);
    } else if (o.CompareTag("Fuel Cell")) {
        NeedReferences({{fuelParticlesPrefab, "fuelParticlesPrefab"}});
        FuelCollected();
        world().Destroy(&o);
    } else if (o.CompareTag("Dark Area")) {
        EnterDarkArea(o);
    } else if (o.CompareTag("Exit Dark Area")) {
        onExitDarkArea.Raise();
        world().Destroy(&o);
    }
}

// The jet is to stop at the finish's sibling "Check Point". The stopping distance is measured from
// the finish object, not from the jet: a finish at z 100 with its check point at z 130 gives 30.
void Spaceship::ReachFinish(engine::Object& finish) {
    // Checked before anything changes, so a broken finish leaves the jet flying as it was.
    engine::Object* parent = finish.parent();
    engine::Object* checkPoint = parent ? parent->FindChild("Check Point") : nullptr;
    if (!checkPoint)
        throw engine::AuthoringError("Spaceship: finish '" + finish.path() +
                                     "' has no sibling named \"Check Point\"");
    PlayOneShot(finishReachedAudio, kFinishVolume);
    activeState_ = ActiveState::FINISH;
    if (boostDelegate_) CancelBoost();
    finishPosition_ = checkPoint->position();
    stopDistance_ = engine::Distance(finish.position(), finishPosition_);
    onFinishReached.Raise();
}

void Spaceship::EnterDarkArea(engine::Object& trigger) {
    // The trigger is a child of the area it removes. Its parent is fetched first, and a trigger
    // without one throws before anything is destroyed or raised.
    engine::Object* area = trigger.parent();
    if (!area)
        throw engine::AuthoringError("Spaceship: dark area '" + trigger.path() + "' has no parent to remove");
    engine::Log::Info("ENTER DARK AREA !!");
    world().Destroy(area);
    onEnterDarkArea.Raise();
    world().Destroy(&trigger);
}

// Relies on OnTriggerEntered having checked fuelParticlesPrefab. The particles appear at the jet,
// not at the cell.
void Spaceship::FuelCollected() {
    onFuelCollected.Raise();
    world().Instantiate(fuelParticlesPrefab, object().position(), engine::kIdentity);
}

void Spaceship::BoostCollected() {
    onBoostCollected.Raise();
    world().Instantiate(boostParticlesPrefab, object().position(), engine::kIdentity);
}

// ---- Crash ---------------------------------------------------------------------------------

void Spaceship::Crash() {
    // Done ahead of the braking test, so a boost ends whether the hit wrecks the jet or only
    // shortens its stop.
    if (boostDelegate_) CancelBoost();
    // A braking jet survives: it stays in STOP, with no explosion and no onShipCrashed. Since the
    // state is kept, another hazard comes through here again and sets stopTime_ back to 0.8.
    if (activeState_ == ActiveState::STOP) {
        stopTime_ = kBrakeCutStopTime;
        return;
    }
    activeState_ = ActiveState::CRASH;
    // Called by name, so the string must change together with the method. The explosion sound on
    // the next line plays at once; the fireball waits out the delay.
    Invoke("Explode", kExplodeDelay);
    ExplodeAudio();

    const engine::Quat rotation = object().rotation();
    if (engine::Rigidbody* body = spaceShipBody_.get()) {
        // The velocity is given in the jet's own axes and turned by its rotation. At speed_ 100 it
        // is (5, 2, 20) before turning, and the torque below is (25, -200, 0), passed on unturned.
        body->SetVelocity(rotation * engine::Vec3{speed_ / 20, 2, speed_ / 5});
        body->AddTorque({speed_ * 0.25f, speed_ * -2, 0});
        body->isKinematic = false;  // it drifts and tumbles; gravity stays off
    }
    // Raised last, so listeners find the state already CRASH and the body, if there is one,
    // released.
    onShipCrashed.Raise();
}

// Both children are found before either is switched on, so a badly built jet throws instead of
// showing half an explosion. The boost trail is optional.
void Spaceship::Explode() {
    engine::Object& self = object();
    engine::Object* explosion = self.FindChild("Explosion");
    engine::Object* smoke = self.FindChild("WhiteSmoke");
    if (!explosion || !smoke)
        throw engine::AuthoringError("Spaceship on '" + self.path() +
                                     "' needs children named \"Explosion\" and \"WhiteSmoke\"");
    explosion->SetActive(true);
    smoke->SetActive(true);
    if (auto* trail = boostTrail.get()) trail->Stop();
}

void Spaceship::ExplodeAudio() { PlayOneShot(explosionAudio, 1); }

}  // namespace game
