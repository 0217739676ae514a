#include "tools/autopilot/Autopilot.h"

#include "engine/core/World.h"
#include "game/input/InputHandler.h"

namespace tools {

void Autopilot::BeforeFrame(engine::World& world, float dt) {
    pad_.BeforeFrame(world);
    // The controls come and go with the scene (and are cloned some frames into it). While the
    // ones found stay, no search: it walks every component of the scene each frame.
    game::InputHandler* controls = controls_.get();
    if (!controls || !controls->isActiveAndEnabled()) {
        controls = world.FindComponent<game::InputHandler>();
        controls_.Reset(controls);
    }
    if (controls != scene_) {
        scene_ = controls;
        pad_.Attach(world);
    }
    if (panels_.BeforeFrame(world)) return;
    flight_.BeforeFrame(world, pad_, dt);
}

}  // namespace tools
