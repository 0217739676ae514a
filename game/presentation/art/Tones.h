#pragma once
// One-line tones for the effect and song recipes, which list many of them.

#include <cstdint>

#include "engine/audio/Synth.h"

namespace game::art {

inline engine::Synth::Tone MakeTone(engine::Synth::Wave wave, float from, float to, float duration,
                                    float amplitude, engine::Synth::Envelope envelope,
                                    std::uint32_t seed = 1) {
    engine::Synth::Tone t;
    t.wave = wave;
    t.frequency = from;
    t.endFrequency = to;
    t.duration = duration;
    t.amplitude = amplitude;
    t.envelope = envelope;
    t.seed = seed;
    return t;
}

}  // namespace game::art
