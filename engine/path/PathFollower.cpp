/*
 * Keeps one running distance that is never wrapped here; the end rule maps it onto the path at
 * each query.
 */
#include "engine/path/PathFollower.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void PathFollower::Describe(ComponentType<PathFollower>& t) {
    t.field("pathCreator", &PathFollower::pathCreator)
        .field("speed", &PathFollower::speed)
        .field("endOfPathInstruction", &PathFollower::endOfPathInstruction);
}

void PathFollower::OnUpdate() {
    PathCreator* path = pathCreator.get();
    if (!path) return;
    // A negative speed runs backwards: under Loop, distance -1 on a path of length 10 reads as 9.
    distanceTravelled_ += speed * world().time().deltaTime;
    object().SetPositionAndRotation(path->GetPointAtDistance(distanceTravelled_, endOfPathInstruction),
                                    path->GetRotationAtDistance(distanceTravelled_, endOfPathInstruction));
}

}  // namespace engine
