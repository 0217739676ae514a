#pragma once
// Holds the global time scale at a designer-set value, kept within [0, 100], every frame.

#include "engine/core/Component.h"

namespace game {

class TimeScale final : public engine::Component {
public:
    STARLANE_COMPONENT(TimeScale);

    static constexpr float kMax = 100;

    float m_timeScale = 1;

    static void Describe(engine::ComponentType<TimeScale>& t);

protected:
    void OnUpdate() override;
};

}  // namespace game
