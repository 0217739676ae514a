#pragma once
// What the planet selector and the jet hangar share: the progress record they read, showing and
// hiding their buttons, the camera's glide along the row, and the check of their references.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "game/progress/GameControl.h"

namespace game::selection {

// The live progress record; throws AuthoringError naming the screen when there is none.
GameControl& Progress(const char* screen);

void Show(const engine::Ref<engine::Object>& object, bool on);

// Moves the camera towards the target by at most speed x dt; true once it is there.
bool Glide(engine::Object& camera, const engine::Vec3& target, float speed, float dt);

// Collects the designer references left unset, then reports them all at once.
class Required {
public:
    void Need(bool set, const char* field);
    // Throws AuthoringError naming the component and every unset field, if there are any.
    void Check(const std::string& component, const engine::Object& where) const;

private:
    std::string missing_;
};

}  // namespace game::selection
