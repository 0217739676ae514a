/*
 * Small helpers for the selection screens. A missing progress record and unset references both end
 * in an AuthoringError.
 */
#include "game/menus/SelectionScreen.h"

#include "engine/core/Errors.h"

namespace game::selection {

GameControl& Progress(const char* screen) {
    if (!GameControl::control)
        throw engine::AuthoringError(std::string(screen) + ": no GameControl in the scene");
    return *GameControl::control;
}

void Show(const engine::Ref<engine::Object>& object, bool on) { object->SetActive(on); }

bool Glide(engine::Object& camera, const engine::Vec3& target, float speed, float dt) {
    // At speed 800 and a dt of 0.02 one call covers at most 16 units.
    camera.SetPosition(engine::MoveTowards(camera.position(), target, speed * dt));
    return engine::ApproxEqual(camera.position(), target);
}

void Required::Need(bool set, const char* field) {
    // The separator is added only once something has been collected, so two unset fields a and b
    // read "a, b".
    if (!set) missing_ += std::string(missing_.empty() ? "" : ", ") + field;
}

void Required::Check(const std::string& component, const engine::Object& where) const {
    if (!missing_.empty())
        throw engine::AuthoringError(component + " on '" + where.path() + "': not set: " + missing_);
}

}  // namespace game::selection
