#pragma once
// Turns its object every frame about its own axes, at designer-set degrees per second of game
// time (planets, stations, pickups that spin in place).

#include "engine/core/Component.h"

namespace game {

class SpinScript final : public engine::Component {
public:
    STARLANE_COMPONENT(SpinScript);

    float x = 0, y = 0, z = 0;  // degrees per second about the object's own x, y and z

    static void Describe(engine::ComponentType<SpinScript>& t);

protected:
    void OnUpdate() override;
};

}  // namespace game
