/*
 * Passes a component's enabling, timed calls and routines on to its world, and calls its declared
 * methods by name. The timers and routines themselves are held by the world's calls_ and
 * routines_, so nearly every method here checks inWorld() first and does nothing without a world.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

// Gathers all the missing names before throwing, so one message covers them: two give "designer
// references 'a', 'b' are not set".
void Component::NeedReferences(std::initializer_list<Needed> references) const {
    std::string missing;
    int count = 0;
    for (const Needed& n : references)
        if (!n.set) {
            missing += (count++ ? ", '" : "'") + std::string(n.field) + "'";
        }
    if (count == 0) return;
    const std::string where = object_ ? " on '" + object_->path() + "'" : std::string();
    throw AuthoringError(type().name + where +
                         (count == 1 ? ": designer reference " : ": designer references ") + missing +
                         (count == 1 ? " is not set" : " are not set"));
}

// Needs an object that is in a world; check inWorld() first when that is not certain.
World& Component::world() const { return *object_->world(); }
bool Component::inWorld() const { return object_ && object_->world(); }

// The flag changes before the world is told, so the world sees the new state. Setting the same
// value again notifies nobody.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (inWorld()) world().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->world() && object_->activeInHierarchy();
}

// The name is checked now, so a misspelt one is logged when scheduled rather than when due. The
// due time is absolute game time: at 12.0 with a delay of 0.5 it is 12.5, and a negative delay
// counts as 0.
void Component::Schedule(std::string_view method, float delay, float interval, bool repeating) {
    if (!inWorld()) return;
    if (!type_ || !type_->FindMethod(method)) {
        Log::Error("Timed call '" + std::string(method) + "' is not a declared method of " +
                   (type_ ? type_->name : std::string("this component")));
        return;
    }
    World& w = world();
    w.calls_.Schedule(*this, method, w.time().time + std::max(0.0f, delay), interval, repeating);
}

void Component::Invoke(std::string_view method, float delay) { Schedule(method, delay, 0, false); }
void Component::InvokeRepeating(std::string_view method, float firstDelay, float interval) {
    Schedule(method, firstDelay, interval, true);
}
void Component::CancelInvoke() {
    if (inWorld()) world().calls_.Cancel(this, {});
}
void Component::CancelInvoke(std::string_view method) {
    // An empty name is what CancelInvoke() passes to mean every call, so it is refused here.
    if (inWorld() && !method.empty()) world().calls_.Cancel(this, method);
}
bool Component::IsInvoking(std::string_view method) const {
    return inWorld() && world().calls_.Has(this, method);
}
bool Component::IsInvoking() const { return inWorld() && world().calls_.Has(this, {}); }

// Only the object has to be active; a disabled component can still start a routine. An id of 0
// means none was started.
RoutineId Component::StartRoutine(Routine routine) {
    if (!inWorld() || !object_->activeInHierarchy()) {
        Log::Error("Routine not started: " + object_->name() + " is not active");
        return 0;
    }
    return world().routines_.Start(world(), *this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    if (inWorld()) world().routines_.Stop(id);
}
void Component::StopAllRoutines() {
    if (inWorld()) world().routines_.StopAll(this);
}

// Finds only methods without arguments. The call is direct, so an exception from the method
// reaches the caller.
bool Component::CallMethod(std::string_view name) {
    auto* m = type_ ? type_->FindMethod(name) : nullptr;
    if (!m) return false;
    (*m)(*this);
    return true;
}

}  // namespace engine
