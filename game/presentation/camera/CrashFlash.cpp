/*
 * Flashes a renderer and shakes its own object when the watched ship crashes. The crash event only
 * starts a timer and the shake; each late update then follows the camera script's current ship,
 * applies the shake and sets the flash brightness from the time since the crash.
 */
#include "game/presentation/camera/CrashFlash.h"

#include <algorithm>
#include <memory>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void CrashFlash::Describe(engine::ComponentType<CrashFlash>& t) {
    t.field("cameraScript", &CrashFlash::cameraScript)
        .field("flash", &CrashFlash::flash)
        .field("flashRise", &CrashFlash::flashRise)
        .field("flashTime", &CrashFlash::flashTime)
        .field("shake", &CrashFlash::shake)
        .field("shakeTime", &CrashFlash::shakeTime)
        .field("shakeFrequency", &CrashFlash::shakeFrequency);
}

float CrashFlash::FlashLevel(float since, float rise, float time) {
    if (since < 0 || since >= time) return 0;
    if (since < rise) return since / rise;
    // Falls from 1 to 0 as a squared curve, fast at first: with rise 0.1 and time 0.5, at 0.3 s
    // left is 0.5 and the level 0.25.
    float left = 1 - (since - rise) / std::max(time - rise, 1e-6f);
    return left * left;
}

float CrashFlash::ShakeLevel(float since, float time) { return ViewShake::Level(since, time); }

void CrashFlash::OnStarted() {
    NeedReferences({{cameraScript, "cameraScript"}, {flash, "flash"}});
    auto& slot = flash->sharedMaterials;
    if (slot.empty() || !slot[0])
        throw engine::AuthoringError("CrashFlash on '" + object().path() + "': the flash has no material");
    // Its own copy, so the brightness set here shows on this flash alone.
    own_ = std::make_shared<engine::Material>(*slot[0]);
    slot[0] = own_;
    peak_ = own_->colour;
    flash->SetEnabled(false);
}

void CrashFlash::Watch(Spaceship* ship) {
    if (Spaceship* old = watched_.get()) old->onShipCrashed.Unsubscribe(this, &CrashFlash::OnCrashed);
    watched_.Reset(ship);
    if (ship) ship->onShipCrashed.Subscribe(this, &CrashFlash::OnCrashed);
}

void CrashFlash::OnCrashed() {
    since_ = 0;
    shake_.Kick();
}

void CrashFlash::OnLateUpdate() {
    Spaceship* ship = cameraScript->spaceShip();
    // The camera's ship can be set or replaced at any time, so it is compared on each update; this
    // also subscribes again after OnDisabled has dropped the ship.
    if (ship != watched_.get()) Watch(ship);

    shake_.Apply(object(), world().time(), shake, shakeFrequency, shakeTime);
    flashLevel_ = since_ < 0 ? 0 : FlashLevel(since_, flashRise, flashTime);
    if (flashLevel_ > 0) {
        own_->colour = {peak_.r * flashLevel_, peak_.g * flashLevel_, peak_.b * flashLevel_, peak_.a};
        flash->SetEnabled(true);
    } else if (flash->enabled()) {
        flash->SetEnabled(false);
    }
    // Advanced after the level is read, so the first update after a crash uses time 0. A negative
    // value means no flash is running.
    if (since_ >= 0) {
        since_ += world().time().deltaTime;
        if (since_ >= flashTime) since_ = -1;
    }
}

void CrashFlash::OnDisabled() {
    Watch(nullptr);
    if (flash) flash->SetEnabled(false);
}

}  // namespace game
