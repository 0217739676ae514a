#pragma once
// Whether the application has the player's attention: its window has the focus and it is not in
// the background. The platform reports each change (the windowed run forwards its window's
// signals); game code listens to the two events, and the audio goes quiet while unfocused.
// A world starts focused, so headless runs stay focused unless a test or tool says otherwise.

#include "engine/core/Event.h"
#include "engine/core/Subsystem.h"

namespace engine {

class World;

class AppFocus final : public Subsystem {
public:
    explicit AppFocus(World&) {}
    static AppFocus& Of(World& world);

    bool focused() const { return focused_; }
    // Raises onFocusLost or onFocusGained once per real change; a repeated report does nothing.
    void SetFocused(bool focused);

    Event<> onFocusLost, onFocusGained;

private:
    bool focused_ = true;
};

}  // namespace engine
