/*
 * Runs a panel's callbacks and asks the world to destroy the panel, which later clicks detect
 * through the pending-destroy check.
 */
#include "game/ui/PanelAction.h"

#include "engine/core/World.h"

namespace game {

void Run(const Action& action, const engine::Component& panel, const char* name) {
    if (!action)
        throw engine::AuthoringError(std::string(panel.type().name) + " on '" + panel.object().path() +
                                     "': " + name + " was not handed over (Activate was not called)");
    action();
}

bool Closing(const engine::Component& panel) { return panel.object().destroyPending(); }

void Close(engine::Component& panel) {
    // Outside a world there is nothing to ask, so closing does nothing.
    if (panel.inWorld()) panel.world().Destroy(&panel.object());
}

}  // namespace game
