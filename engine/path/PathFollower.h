#pragma once
// Moves its object along a path: every frame the travelled distance grows by speed times the
// (scaled) frame time, and the object takes the path's point and rotation at that distance.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"

namespace engine {

class PathFollower final : public Component {
public:
    STARLANE_COMPONENT(PathFollower);

    Ref<PathCreator> pathCreator;
    float speed = 5;  // units per second
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;

    static void Describe(ComponentType<PathFollower>& t);

    float distanceTravelled() const { return distanceTravelled_; }

protected:
    void OnUpdate() override;

private:
    float distanceTravelled_ = 0;
};

}  // namespace engine
