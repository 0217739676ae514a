/*
 * Stores in a suspending routine's promise what it waits for, which RoutineRunner::WaitOver tests
 * later. The clocks come from World::Current(), so the routine must be resumed with its own world
 * current, as RoutineRunner::Step does.
 */
#include "engine/core/Routine.h"

#include "engine/core/World.h"

namespace engine {

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::GameTime;
    // An absolute deadline: WaitSeconds{0.5f} at time 2.0 stores 2.5.
    p.until = World::Current()->time().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::RealTime;
    p.until = World::Current()->time().unscaledTime + seconds;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::NextFrame;
    p.frame = World::Current()->time().frameCount + 1;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::promise_type::Wait::Until;
    p.predicate = predicate;
}

}  // namespace engine
