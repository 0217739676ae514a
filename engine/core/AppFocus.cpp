/*
 * Turns focus reports into single gained or lost events.
 */
#include "engine/core/AppFocus.h"

#include "engine/core/World.h"

namespace engine {

AppFocus& AppFocus::Of(World& world) { return world.GetSubsystem<AppFocus>(); }

void AppFocus::SetFocused(bool focused) {
    if (focused == focused_) return;
    // Stored before raising, so a listener that asks focused() sees the new state.
    focused_ = focused;
    if (focused)
        onFocusGained.Raise();
    else
        onFocusLost.Raise();
}

}  // namespace engine
