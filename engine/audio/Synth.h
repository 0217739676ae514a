#pragma once
// Small synthesis kit for the game's own sounds and music: waveforms with an ADSR envelope and
// an optional pitch slide, mixing at an offset, a one-pole low-pass, normalising. All buffers
// are mono float samples at the rate passed in; noise is seeded, so a sound is the same on every
// run.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    // Times in seconds; sustain is a level in 0..1. The release ends with the tone.
    struct Envelope {
        float attack = 0.005f;
        float decay = 0;
        float sustain = 1;
        float release = 0.01f;
    };

    struct Tone {
        Wave wave = Wave::Sine;
        float frequency = 440;   // Hz at the start
        float endFrequency = 0;  // Hz at the end, sliding exponentially; 0 keeps the start
        float duration = 0.25f;  // seconds
        float amplitude = 0.5f;
        Envelope envelope;
        std::uint32_t seed = 1;  // noise only
    };

    static std::vector<float> Render(const Tone& tone, int rate);
    // Envelope gain at t seconds into a sound of the given duration.
    static float EnvelopeAt(const Envelope& e, float t, float duration);

    // Adds src into dst starting at offset seconds, growing dst as needed.
    static void MixInto(std::vector<float>& dst, const std::vector<float>& src, float offset, int rate,
                        float gain = 1);
    static void LowPass(std::vector<float>& samples, float cutoff, int rate);
    // Scales so the loudest sample has the given magnitude; silence stays silent.
    static void Normalize(std::vector<float>& samples, float peak);

    // Equal temperament, A4 (note 69) = 440 Hz.
    static float NoteFrequency(int midiNote);

    static ClipRef MakeClip(std::string name, std::vector<float> samples, int rate,
                            ClipStorage storage = ClipStorage::Float) {
        return AudioClip::Create(std::move(name), std::move(samples), 1, rate, storage);
    }
};

}  // namespace engine
