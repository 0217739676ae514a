#include "engine/core/Component.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

void Component::Need(std::initializer_list<Needed> references) const {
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

World& Component::world() const { return *object_->world(); }
bool Component::inWorld() const { return object_ && object_->world(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (inWorld()) world().OnEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->world() && object_->activeInHierarchy();
}

void Component::Invoke(std::string_view method, float delay) {
    if (inWorld()) world().ScheduleCall(this, method, delay, 0, false);
}
void Component::InvokeRepeating(std::string_view method, float firstDelay, float interval) {
    if (inWorld()) world().ScheduleCall(this, method, firstDelay, interval, true);
}
void Component::CancelInvoke() {
    if (inWorld()) world().CancelCalls(this, {});
}
void Component::CancelInvoke(std::string_view method) {
    if (inWorld() && !method.empty()) world().CancelCalls(this, method);
}
bool Component::IsInvoking(std::string_view method) const { return inWorld() && world().HasCall(this, method); }
bool Component::IsInvoking() const { return inWorld() && world().HasCall(this, {}); }

RoutineId Component::StartRoutine(Routine routine) {
    if (!inWorld() || !object_->activeInHierarchy()) {
        Log::Error("Routine not started: " + object_->name() + " is not active");
        return 0;
    }
    return world().AddRoutine(this, std::move(routine));
}
void Component::StopRoutine(RoutineId id) {
    if (inWorld()) world().StopRoutine(id);
}
void Component::StopAllRoutines() {
    if (inWorld()) world().StopRoutines(this);
}

bool Component::CallMethod(std::string_view name) {
    auto* m = type_ ? type_->FindMethod(name) : nullptr;
    if (!m) return false;
    (*m)(*this);
    return true;
}

}  // namespace engine
