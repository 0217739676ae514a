/*
 * Keeps a world's delayed calls in an unsorted list and runs the due ones, earliest first. RunDue
 * picks one at a time through NextDue, because each call may schedule or cancel others.
 */
#include "engine/core/TimedCalls.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// A repeating call with a tiny interval must not hold the frame forever.
constexpr int kMaxCallsPerFrame = 100000;
constexpr float kMinInterval = 1e-4f;
}  // namespace

void TimedCalls::Schedule(Component& target, std::string_view method, double due, float interval,
                          bool repeating) {
    // Marked fresh if RunDue is under way, which hides it from NextDue until the next frame.
    calls_.push_back({Ref<Component>(&target), &target, std::string(method), due,
                      std::max(interval, kMinInterval), repeating, nextSeq_++, running_});
}

void TimedCalls::Cancel(const Component* target, std::string_view method) {
    std::erase_if(calls_,
                  [&](const Call& t) { return t.key == target && (method.empty() || t.method == method); });
}

bool TimedCalls::Has(const Component* target, std::string_view method) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& t) {
        return t.key == target && (method.empty() || t.method == method);
    });
}

// Returns the list's size when nothing is due. Equal times go by sequence number.
std::size_t TimedCalls::NextDue(double now) const {
    std::size_t best = calls_.size();
    for (std::size_t i = 0; i < calls_.size(); ++i) {
        const Call& t = calls_[i];
        if (t.fresh || t.due > now + 1e-9) continue;
        if (best == calls_.size() || t.due < calls_[best].due ||
            (t.due == calls_[best].due && t.seq < calls_[best].seq))
            best = i;
    }
    return best;
}

void TimedCalls::RunDue(World& world) {
    running_ = true;
    const double now = world.time().time;
    for (int guard = 0; guard < kMaxCallsPerFrame; ++guard) {
        std::size_t best = NextDue(now);
        if (best == calls_.size()) break;
        // A copy, since the method may change calls_ and move its entries.
        Call call = calls_[best];
        if (call.repeating) {
            // Moved on before the call, so the method can still cancel it. Missed turns are caught
            // up: due at 1.0 with interval 0.1, at time 1.25 it runs three times and is next due
            // at 1.3.
            calls_[best].due += call.interval;
            calls_[best].seq = nextSeq_++;
        } else {
            calls_.erase(calls_.begin() + static_cast<std::ptrdiff_t>(best));
        }
        Component* c = call.target.get();
        if (!c || c->destroyed_) {
            // The target may be gone, so its stored address is used to drop its other calls.
            Cancel(call.key, {});
            continue;
        }
        if (auto* m = c->type().FindMethod(call.method))
            world.RunGuarded(c, call.method.c_str(), [&] { (*m)(*c); });
    }
    for (auto& t : calls_) t.fresh = false;
    running_ = false;
}

}  // namespace engine
