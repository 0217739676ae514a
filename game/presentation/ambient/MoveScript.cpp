/*
 * Activate stores the flight's ends before it switches the object on, because OnStarted reads
 * startPos to place it.
 */
#include "game/presentation/ambient/MoveScript.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void MoveScript::Describe(engine::ComponentType<MoveScript>& t) {
    t.field("startPos", &MoveScript::startPos)
        .field("targetPos", &MoveScript::targetPos)
        .field("speed", &MoveScript::speed);
}

void MoveScript::Activate(const engine::Vec3& start, const engine::Vec3& target) {
    startPos = start;
    targetPos = target;
    object().SetActive(true);
}

void MoveScript::OnStarted() { object().SetPosition(startPos); }

void MoveScript::OnUpdate() {
    // The step follows frame time: speed 300 over 0.02 s moves 6 units, and MoveTowards stops at
    // the target instead of overshooting.
    engine::Vec3 at = engine::MoveTowards(object().position(), targetPos, speed * world().time().deltaTime);
    object().SetPosition(at);
    if (engine::Distance(at, targetPos) < kArrivalDistance) world().Destroy(&object());
}

}  // namespace game
