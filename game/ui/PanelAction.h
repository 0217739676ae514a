#pragma once
// What the panels run: parameterless callbacks handed over by their creator, and the checks a
// panel makes on its designer-set widgets. A missing one is an authoring error that aborts the
// button handler meeting it, logged with the panel's name, instead of a crash.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace game {

using Action = std::function<void()>;

// Runs action, or throws AuthoringError naming the panel and the callback when it is empty.
void Run(const Action& action, const engine::Component& panel, const char* name);

// The target of a designer-set reference; throws AuthoringError naming the field when it is
// empty or gone.
template <class T>
T& Need(const engine::Ref<T>& ref, const engine::Component& panel, const char* field) {
    T* p = ref.get();
    if (!p)
        throw engine::AuthoringError(std::string(panel.type().name) + " on '" + panel.object().path() +
                                     "': " + field + " is not set");
    return *p;
}

// The panel destroys its own object (at the end of the frame). Once it has, its handlers do
// nothing: a second tap before the frame ends must not run a retry or a purchase twice.
bool Closing(const engine::Component& panel);
void Close(engine::Component& panel);

}  // namespace game
