#include "engine/ui/PointerAction.h"

#include "engine/core/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/World.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// The first enabled pointer target on the active object at path; null with a reason for a
// missing or inactive object, null and no reason if the object has none.
PointerTarget* FindTarget(World& world, std::string_view path, Component** owner, std::string* error) {
    if (error) error->clear();
    Object* o = FindByPath(world, path);
    if (!o) {
        if (error) *error = "no object '" + std::string(path) + "'";
        return nullptr;
    }
    if (!o->activeInHierarchy()) {
        if (error) *error = "'" + std::string(path) + "' is not active";
        return nullptr;
    }
    for (std::size_t i = 0; i < o->componentCount(); ++i) {
        Component* c = o->component(i);
        if (auto* t = dynamic_cast<PointerTarget*>(c); t && c->enabled()) {
            *owner = c;
            return t;
        }
    }
    return nullptr;
}

}  // namespace

bool PointerAction(World& world, std::string_view path, std::string_view action, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (action != "press" && action != "release" && action != "click" && action != "cancel")
        return fail("unknown pointer action '" + std::string(action) + "' (press, release, click, cancel)");
    Component* owner = nullptr;
    PointerTarget* target = FindTarget(world, path, &owner, error);
    if (!target) {
        if (error && error->empty()) *error = "'" + std::string(path) + "' has nothing to press";
        return false;
    }
    UiSystem& ui = world.GetSubsystem<UiSystem>();
    const bool lifting = action == "release" || action == "cancel";
    // A finger lifted from what it pressed reaches it even if it has since become locked; the
    // widget itself pairs the release with its press.
    const bool pressedByPath = lifting && ui.HasPathPress(owner);
    if (!pressedByPath && !target->PointerInteractable()) {
        Log::Info("Pointer " + std::string(action) + " on '" + std::string(path) +
                  "' ignored: not interactable");
        return true;
    }
    World::Scope scope(world);
    Ref<Component> alive(owner);
    world.RunGuarded(owner, "pointer", [&] {
        if (action == "press") {
            ui.AddPathPress(owner);
            target->OnPointerDown();
        } else if (lifting) {
            ui.TakePathPress(owner);
            target->OnPointerUp();
            // Lifted over what it pressed: a click, as long as it still takes one.
            if (action == "release" && pressedByPath && alive.get() && target->PointerInteractable())
                target->OnPointerClick();
        } else {
            target->OnPointerDown();
            target->OnPointerUp();
            target->OnPointerClick();
        }
    });
    return true;
}

bool PointerSetValue(World& world, std::string_view path, double value, std::string* error) {
    Component* owner = nullptr;
    std::string why;
    PointerTarget* target = FindTarget(world, path, &owner, &why);
    if (!target) {
        if (error) *error = why.empty() ? "'" + std::string(path) + "' has nothing to set" : why;
        return false;
    }
    if (!target->PointerInteractable()) {
        Log::Info("Pointer set on '" + std::string(path) + "' ignored: not interactable");
        return true;
    }
    World::Scope scope(world);
    bool ok = true;
    world.RunGuarded(owner, "pointer", [&] { ok = target->SetValueByPointer(value, &why); });
    if (!ok && error) *error = "'" + std::string(path) + "' " + why;
    return ok;
}

void DriveInterface(InputScript& script) {
    script.SetPointer(PointerAction);
    script.SetValueSetter(PointerSetValue);
    // Headless, the screen is only the size the interface lays itself out on.
    script.SetResizer([](World&, int width, int height) { Screen::SetSize(width, height); });
}

}  // namespace engine
