/*
 * Applies its actions to the object Target picks at each call, so a changed target counts from the
 * next call on.
 */
#include "engine/ui/Dismiss.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void Dismiss::Describe(ComponentType<Dismiss>& t) {
    t.field("target", &Dismiss::target)
        .method("Destroy", &Dismiss::Destroy)
        .method("Hide", &Dismiss::Hide)
        .method("Show", &Dismiss::Show);
}

Object* Dismiss::Target() const { return target ? target.get() : &object(); }

void Dismiss::Destroy() {
    // Outside a world there is none to ask, so the call does nothing.
    if (inWorld()) world().Destroy(Target());
}
void Dismiss::Hide() { Target()->SetActive(false); }
void Dismiss::Show() { Target()->SetActive(true); }

}  // namespace engine
