/*
 * Owns a world's suspended coroutines and steps them. Start takes over the handle and runs the
 * routine to its first wait; RunDue later resumes those whose wait is over. Finish destroys the
 * coroutine but leaves its entry with a null handle, which the other methods skip until RunDue
 * erases it.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

RoutineRunner::~RoutineRunner() { Clear(); }

// A coroutine handle does not free its frame, so each must be finished before the entries go.
void RoutineRunner::Clear() {
    for (auto& e : entries_) Finish(*e);
    entries_.clear();
}

RoutineId RoutineRunner::Start(World& world, Component& owner, Routine routine) {
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->handle = routine.Release();
    e->owner.Reset(&owner);
    e->key = &owner;
    // The entry lives on the heap, so ref stays good if the routine starts others and entries_
    // grows.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    RoutineId id = ref.id;
    Step(world, ref);
    return id;
}

void RoutineRunner::Finish(Entry& e) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
}

void RoutineRunner::RequestStop(Entry& e) {
    // A routine cannot be destroyed from inside its own step; it ends when the step returns.
    if (e.running)
        e.stopRequested = true;
    else
        Finish(e);
}

void RoutineRunner::Stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id && e->handle) RequestStop(*e);
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->key == owner && e->handle) RequestStop(*e);
}

bool RoutineRunner::Step(World& world, Entry& e) {
    if (!e.handle) return false;
    World::Scope scope(world);  // its waits read the current world's clock
    e.running = true;
    e.handle.resume();
    e.running = false;
    auto& p = e.handle.promise();
    if (p.error) {
        // Thrown again inside RunGuarded while the promise holding the exception still exists;
        // Finish then destroys it.
        world.RunGuarded(e.owner.get(), "Routine", [&] { std::rethrow_exception(p.error); });
        Finish(e);
        return false;
    }
    // A finished routine stays suspended at its end, so its frame must be destroyed here.
    if (e.handle.done() || e.stopRequested) {
        Finish(e);
        return false;
    }
    return true;
}

bool RoutineRunner::WaitOver(const World& world, const Routine::promise_type& p) {
    using Wait = Routine::promise_type::Wait;
    const FrameTime& t = world.time();
    switch (p.wait) {
        case Wait::None:
            return true;
        case Wait::GameTime:
            // The margin absorbs rounding: a clock at 2.4999999999 meets a deadline of 2.5.
            return t.time + 1e-9 >= p.until;
        case Wait::RealTime:
            return t.unscaledTime + 1e-9 >= p.until;
        case Wait::NextFrame:
            return t.frameCount >= p.frame;
        case Wait::Until:
            return p.predicate && p.predicate();
    }
    return false;
}

void RoutineRunner::RunDue(World& world) {
    // Routines started here wait for the next frame's stage.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (!e.handle) continue;
        Component* owner = e.owner.get();
        // An inactive owner ends its routine rather than pausing it, so activating the object
        // again does not bring it back.
        if (!owner || owner->destroyed_ || !owner->object().activeInHierarchy()) {
            Finish(e);
            continue;
        }
        auto& p = e.handle.promise();
        if (WaitOver(world, p)) {
            // Without this reset, a suspension that sets no wait of its own would be judged by the
            // old one.
            p.wait = Routine::promise_type::Wait::None;
            Step(world, e);
        }
    }
    // Erased after the loop, since removal would shift the indexes it walks.
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->handle; });
}

}  // namespace engine
