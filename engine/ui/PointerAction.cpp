#include "engine/ui/PointerAction.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

bool PointerAction(World& world, std::string_view path, std::string_view action, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (action != "press" && action != "release" && action != "click")
        return fail("unknown pointer action '" + std::string(action) + "' (press, release, click)");
    Object* o = world.FindPath(path);
    if (!o) return fail("no object '" + std::string(path) + "'");
    if (!o->activeInHierarchy()) return fail("'" + std::string(path) + "' is not active");
    PointerTarget* target = nullptr;
    Component* owner = nullptr;
    for (std::size_t i = 0; i < o->componentCount() && !target; ++i) {
        Component* c = o->component(i);
        if (auto* t = dynamic_cast<PointerTarget*>(c); t && c->enabled()) {
            target = t;
            owner = c;
        }
    }
    if (!target) return fail("'" + std::string(path) + "' has nothing to press");
    if (!target->PointerInteractable()) {
        Log::Info("Pointer " + std::string(action) + " on '" + std::string(path) +
                  "' ignored: not interactable");
        return true;
    }
    World::Scope scope(world);
    world.RunGuarded(owner, "pointer", [&] {
        if (action == "press") {
            target->OnPointerDown();
        } else if (action == "release") {
            target->OnPointerUp();
        } else {
            target->OnPointerDown();
            target->OnPointerUp();
            target->OnPointerClick();
        }
    });
    return true;
}

}  // namespace engine
