#pragma once
// The boost bar: the jet drains it while boosting, boost capsules refill it. It raises nothing;
// the jet stops boosting when it finds the bar at 0.

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"

namespace game {

class BoostHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(BoostHandler);

    engine::Ref<engine::Slider> boostSlider;  // range from the template, minimum 0
    float depletionRate = 0;                  // boost taken per second of boosting

    void Activate(float depletionRate);
    void DeActivate();
    void AddBoost();
    void DepleteBoost();  // once per frame of boosting
    bool IsEmpty() const;

    static void Describe(engine::ComponentType<BoostHandler>& t);
};

}  // namespace game
