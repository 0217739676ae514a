#pragma once
// A component: designer fields, private state and the callbacks the frame loop makes.
//
// Lifecycle, in the order they can happen:
//   OnCreated      once, when its object is first active in the world (a clone, a loaded scene)
//   OnEnabled      each time it becomes enabled on an active object
//   OnStarted      once, before its first frame (at the start of the next frame)
//   OnFixedUpdate  each fixed physics step of game time
//   OnUpdate       every frame
//   OnLateUpdate   every frame, after all updates, timed calls and routines
//   OnGUI          every frame while the interface is drawn
//   OnDisabled     each time it stops being enabled (disabled, object deactivated, destroyed)
//   OnDestroyed    once, when destroyed (only if OnCreated ran)
//   OnTriggerEntered  when a collider of its object enters another collider
// The whole frame order is written down in World.h.

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class World;
class Collider;

class Component : public Trackable {
public:
    Component() = default;
    ~Component() override;

    Object& object() const { return *object_; }
    World& world() const;
    bool inWorld() const;
    const ComponentTypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, in a world.
    bool isActiveAndEnabled() const;

    // Timed calls by method name (declared with ComponentType::timed), on game time.
    void Invoke(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float firstDelay, float interval);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;
    bool IsInvoking() const;

    // Stepped routines, stopped when the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls a method declared with ComponentType::method or ::timed; false if there is none.
    bool CallMethod(std::string_view name);

protected:
    // A designer reference a callback cannot do without, and its name for the message.
    struct Needed {
        template <class R>
        Needed(const R& reference, const char* name) : field(name) {
            if constexpr (requires { reference.empty(); })
                set = !reference.empty();
            else
                set = static_cast<bool>(reference);
        }
        bool set = false;
        const char* field;
    };
    // Throws one AuthoringError naming this component, its object and every needed reference
    // that is empty, so the callback is abandoned before it changes anything.
    void NeedReferences(std::initializer_list<Needed> references) const;

    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnStarted() {}
    // The frame callbacks a component does not override mark it, the first time they run, so
    // the world stops calling them: most components of a scene have none.
    virtual void OnFixedUpdate() { idle_ |= kIdleFixedUpdate; }
    virtual void OnUpdate() { idle_ |= kIdleUpdate; }
    virtual void OnLateUpdate() { idle_ |= kIdleLateUpdate; }
    virtual void OnGUI() { idle_ |= kIdleGUI; }
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

public:
    virtual void OnTriggerEntered(Collider& /*other*/) {}

private:
    void Schedule(std::string_view method, float delay, float interval, bool repeating);

    friend class World;
    friend class Object;
    friend class SceneBuilder;   // loads "enabled"
    friend class TimedCalls;     // skips destroyed targets
    friend class RoutineRunner;  // ends routines of destroyed owners

    Object* object_ = nullptr;
    const ComponentTypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;     // OnCreated has run
    bool enabledNow_ = false;  // OnEnabled has run without an OnDisabled since
    bool started_ = false;
    bool destroyed_ = false;    // OnDestroyed has run or the component is being torn down
    bool registered_ = false;   // in the world's component list
    std::size_t listSlot_ = 0;  // where it was put in that list, checked before it is trusted
    enum : unsigned char { kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4, kIdleGUI = 8 };
    unsigned char idle_ = 0;  // frame callbacks found not overridden
};

template <class C>
Json FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Dump(const Ref<C>& v) {
    const C* c = v.get();
    return c ? detail::DumpObjectRef(&static_cast<const Component*>(c)->object(), c) : Json();
}

}  // namespace engine
