#pragma once
// Makes a glowing part of a model breathe or blink on game time: lasers that pulse, mines that
// blink, pickups whose core throbs. It gives its object's renderer its own copy of one
// sub-mesh's material (the library's stays as it was) and scales that copy's colour and emission
// by a brightness swinging between low and high. A phase taken from the object's distance along
// the course keeps a row of them from flashing as one.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace game {

enum class PulseShape { Sine, Blink };

class GlowPulse final : public engine::Component {
public:
    STARLANE_COMPONENT(GlowPulse);

    int subMesh = 0;         // which material of the renderer
    float low = 0.3f;        // brightness at the dim end, times the material's own
    float high = 1;          // at the bright end
    float period = 1;        // seconds of one cycle
    float duty = 0.5f;       // Blink: the lit share of a cycle
    float phasePerUnit = 0;  // cycles of phase per unit of the object's world z
    PulseShape shape = PulseShape::Sine;

    // The brightness at a time (in cycles, any real number).
    static float Brightness(PulseShape shape, float cycles, float low, float high, float duty);

    static void Describe(engine::ComponentType<GlowPulse>& t);

protected:
    void OnStarted() override;
    void OnUpdate() override;

private:
    engine::MaterialPtr own_;
    engine::Colour baseColour_{1, 1, 1, 1};
    engine::Colour baseEmission_{0, 0, 0, 1};
    float phase_ = 0;
};

}  // namespace game

STARLANE_ENUM_NAMES(game::PulseShape, "Sine", "Blink");
