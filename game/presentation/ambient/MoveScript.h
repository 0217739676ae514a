#pragma once
// A flying icon: placed at its start when first enabled, it moves towards its target at a
// steady speed every frame and destroys its object once within 1 unit of it. The heads-up
// display flies its coin icon with it, from the display to the coin counter.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class MoveScript final : public engine::Component {
public:
    STARLANE_COMPONENT(MoveScript);

    static constexpr float kArrivalDistance = 1;

    engine::Vec3 startPos{0, 0, 0};   // set by Activate
    engine::Vec3 targetPos{0, 0, 0};  // set by Activate
    float speed = 0;                  // units per second

    // Stores the two positions and activates the object.
    void Activate(const engine::Vec3& startPos, const engine::Vec3& targetPos);

    static void Describe(engine::ComponentType<MoveScript>& t);

protected:
    void OnStarted() override;
    void OnUpdate() override;
};

}  // namespace game
