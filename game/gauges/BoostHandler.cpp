/*
 * Keeps the boost amount in the slider itself, with no copy here: Activate sets it to 50, and the
 * other methods read and write the slider's value.
 */
#include "game/gauges/BoostHandler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

void BoostHandler::Describe(engine::ComponentType<BoostHandler>& t) {
    t.field("boostSlider", &BoostHandler::boostSlider);
}

void BoostHandler::Activate(float rate) {
    engine::Log::Info(fmt::format("Actiate boost with deplete rate -> {}", rate));
    NeedReferences({{boostSlider, "boostSlider"}});
    depletionRate = rate;
    boostSlider->SetValue(50);
    object().SetActive(true);
}

void BoostHandler::DeActivate() { object().SetActive(false); }

void BoostHandler::AddBoost() {
    NeedReferences({{boostSlider, "boostSlider"}});
    boostSlider->SetValue(boostSlider->value() + 50);
}

// Scaled by frame time, so the drain doesn't depend on frame rate: rate 20 over a 0.05 s frame
// takes 1.
void BoostHandler::DepleteBoost() {
    NeedReferences({{boostSlider, "boostSlider"}});
    boostSlider->SetValue(boostSlider->value() - depletionRate * world().time().deltaTime);
}

// Comparing exactly with 0 relies on the slider stopping at its minimum of 0.
bool BoostHandler::IsEmpty() const {
    NeedReferences({{boostSlider, "boostSlider"}});
    return boostSlider->value() == 0;
}

}  // namespace game
