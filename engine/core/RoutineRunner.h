#pragma once
// A world's running routines (see Routine.h): each runs at once up to its first wait, then
// resumes in the frame loop's routine stage when its wait is over. A routine ends with its
// owner: stopped when the owner is disabled, deactivated or destroyed.

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class World;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineId Start(World& world, Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component* owner);
    // Resumes every routine whose wait is over; one that throws is abandoned and logged.
    void RunDue(World& world);
    // Drops every routine without resuming it.
    void Clear();

private:
    struct Entry {
        RoutineId id;
        Routine::Handle handle;
        Ref<Component> owner;
        const Component* key;  // the owner's address, to stop by after it is gone
        bool running = false;
        bool stopRequested = false;
    };
    static void Finish(Entry& e);
    static void RequestStop(Entry& e);
    static bool Step(World& world, Entry& e);
    static bool WaitOver(const World& world, const Routine::promise_type& p);

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
};

}  // namespace engine
