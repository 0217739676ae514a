/*
 * Replaces one material slot with a private copy at start, then each frame writes the copy's
 * colours as the recorded base times Brightness. Starting from the base each time keeps the
 * dimming from compounding.
 */
#include "game/presentation/ambient/GlowPulse.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void GlowPulse::Describe(engine::ComponentType<GlowPulse>& t) {
    t.field("subMesh", &GlowPulse::subMesh)
        .field("low", &GlowPulse::low)
        .field("high", &GlowPulse::high)
        .field("period", &GlowPulse::period)
        .field("duty", &GlowPulse::duty)
        .field("phasePerUnit", &GlowPulse::phasePerUnit)
        .field("shape", &GlowPulse::shape);
}

float GlowPulse::Brightness(PulseShape shape, float cycles, float low, float high, float duty) {
    // Rounding down keeps the fraction from 0 up to 1 for negative times as well: -0.25 gives
    // 0.75.
    float f = cycles - std::floor(cycles);
    // Sine starts at the dim end and peaks at half a cycle. With low 0.3 and high 1, f = 0.25
    // gives lit 0.5 and a brightness of 0.65.
    float lit =
        shape == PulseShape::Blink ? (f < duty ? 1.0f : 0.0f) : 0.5f - 0.5f * std::cos(f * 2 * engine::kPi);
    return low + (high - low) * lit;
}

void GlowPulse::OnStarted() {
    auto* renderer = object().GetComponent<engine::MeshRenderer>();
    if (!renderer || subMesh < 0 || subMesh >= static_cast<int>(renderer->sharedMaterials.size()) ||
        !renderer->sharedMaterials[static_cast<std::size_t>(subMesh)])
        throw engine::AuthoringError("GlowPulse on '" + object().name() + "': no material " +
                                     std::to_string(subMesh) + " on its renderer");
    // A reference into the renderer's list, so assigning to it below changes what the renderer
    // draws with.
    auto& slot = renderer->sharedMaterials[static_cast<std::size_t>(subMesh)];
    own_ = std::make_shared<engine::Material>(*slot);
    slot = own_;
    baseColour_ = own_->colour;
    baseEmission_ = own_->emissionColour;
    // Fixed at start, so an object that moves later keeps its phase. At 0.1 cycles per unit, z = 5
    // puts it half a cycle ahead.
    phase_ = object().position().z * phasePerUnit;
}

void GlowPulse::OnUpdate() {
    if (!own_ || period <= 0) return;
    float cycles = static_cast<float>(world().time().time) / period + phase_;
    float k = Brightness(shape, cycles, low, high, duty);
    // Alpha stays at its base value, so the pulse changes brightness but not transparency.
    own_->colour = {baseColour_.r * k, baseColour_.g * k, baseColour_.b * k, baseColour_.a};
    own_->emissionColour = {baseEmission_.r * k, baseEmission_.g * k, baseEmission_.b * k, baseEmission_.a};
}

}  // namespace game
