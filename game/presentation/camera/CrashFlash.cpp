#include "game/presentation/camera/CrashFlash.h"

#include <algorithm>
#include <cmath>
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
    float left = 1 - (since - rise) / std::max(time - rise, 1e-6f);
    return left * left;
}

float CrashFlash::ShakeLevel(float since, float time) {
    if (since < 0 || since >= time) return 0;
    float left = 1 - since / time;
    return left * left;
}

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

void CrashFlash::OnCrashed() { since_ = 0; }

void CrashFlash::OnLateUpdate() {
    Spaceship* ship = cameraScript->spaceShip();
    if (ship != watched_.get()) Watch(ship);

    engine::Object& self = object();
    // A shake nobody has aimed over since is taken out before the next one goes in.
    if (self.rotation() == shaken_) self.SetRotation(shaken_ * engine::Inverse(offset_));
    offset_ = engine::kIdentity;

    flashLevel_ = since_ < 0 ? 0 : FlashLevel(since_, flashRise, flashTime);
    shakeLevel_ = since_ < 0 ? 0 : ShakeLevel(since_, shakeTime);
    if (flashLevel_ > 0) {
        own_->colour = {peak_.r * flashLevel_, peak_.g * flashLevel_, peak_.b * flashLevel_, peak_.a};
        flash->SetEnabled(true);
    } else if (flash->enabled()) {
        flash->SetEnabled(false);
    }
    if (shakeLevel_ > 0) {
        // Two unrelated wobbles on game time, so a replay shakes the same way.
        float t = static_cast<float>(world().time().time) * shakeFrequency, a = shake * shakeLevel_;
        offset_ = engine::Euler(a * std::sin(t), a * 0.8f * std::sin(t * 1.37f + 1.9f),
                                a * 0.5f * std::sin(t * 0.71f));
        self.SetRotation(self.rotation() * offset_);
    }
    shaken_ = self.rotation();

    if (since_ >= 0) {
        since_ += world().time().deltaTime;
        if (since_ >= std::max(flashTime, shakeTime)) since_ = -1;
    }
}

void CrashFlash::OnDisabled() {
    Watch(nullptr);
    if (flash) flash->SetEnabled(false);
}

}  // namespace game
