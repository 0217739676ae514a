/*
 * Builds sounds as mono sample buffers. Render samples a waveform, shapes it with EnvelopeAt and
 * returns a new buffer, which MixInto can layer into a longer one and LowPass and Normalize change
 * in place. The functions share no state, so the same arguments give the same sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

float Synth::EnvelopeAt(const Envelope& e, float t, float duration) {
    if (t < 0 || t >= duration) return 0;
    // A tone shorter than its attack and release shares its length between the two.
    float attack = e.attack, release = e.release;
    if (attack + release > duration && attack + release > 0) {
        // With attack 0.1, release 0.3 and duration 0.2, k is 0.5 and the ramps become 0.05 and
        // 0.15, so the release begins just as the attack ends.
        float k = duration / (attack + release);
        attack *= k;
        release *= k;
    }
    float level;
    // The strict comparisons keep a zero attack or decay from ever reaching its division.
    if (t < attack) {
        level = t / attack;
    } else if (t < attack + e.decay) {
        level = 1 + (e.sustain - 1) * (t - attack) / e.decay;
    } else {
        level = e.sustain;
    }
    float untilEnd = duration - t;
    // The release scales the current level instead of starting from sustain, so it can overlap the
    // decay without a jump.
    if (untilEnd < release) level *= untilEnd / release;
    return level;
}

std::vector<float> Synth::Render(const Tone& tone, int rate) {
    if (rate <= 0 || !(tone.duration > 0)) return {};
    const auto count = static_cast<std::size_t>(std::lround(tone.duration * static_cast<float>(rate)));
    std::vector<float> out(count);
    const double f0 = tone.frequency;
    const double f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
    double phase = 0;  // in cycles
    // Xorshift never leaves a zero state, so seed 0 is replaced by 1.
    std::uint32_t noise = tone.seed ? tone.seed : 1;
    for (std::size_t i = 0; i < count; ++i) {
        // Runs from 0 at the first sample to 1 at the last, so a slide from 200 to 800 Hz passes
        // 400 Hz halfway.
        double u = count > 1 ? static_cast<double>(i) / static_cast<double>(count - 1) : 0;
        double freq = f0 == f1 ? f0 : f0 * std::pow(f1 / f0, u);
        double p = phase - std::floor(phase);
        float s = 0;
        switch (tone.wave) {
            case Wave::Sine:
                s = static_cast<float>(std::sin(2 * std::numbers::pi * p));
                break;
            case Wave::Square:
                s = p < 0.5 ? 1.0f : -1.0f;
                break;
            case Wave::Saw:
                s = static_cast<float>(2 * p - 1);
                break;
            case Wave::Triangle:
                s = static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
                break;
            case Wave::Noise:
                // xorshift32: cheap, and the same sequence on every platform.
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
        }
        float t = static_cast<float>(i) / static_cast<float>(rate);
        out[i] = s * tone.amplitude * EnvelopeAt(tone.envelope, t, tone.duration);
        // Summing cycles sample by sample keeps the waveform continuous while the frequency
        // slides; multiplying the current frequency by the elapsed time would bend the pitch.
        phase += freq / rate;
    }
    return out;
}

void Synth::MixInto(std::vector<float>& dst, const std::vector<float>& src, float offset, int rate,
                    float gain) {
    // A negative offset starts at sample 0; 0.5 s at 48000 Hz starts at sample 24000.
    auto start = static_cast<std::size_t>(std::max(0L, std::lround(offset * static_cast<float>(rate))));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Synth::LowPass(std::vector<float>& samples, float cutoff, int rate) {
    if (rate <= 0 || !(cutoff > 0)) return;
    const float dt = 1.0f / static_cast<float>(rate);
    const float rc = 1.0f / (2.0f * std::numbers::pi_v<float> * cutoff);
    // The share of the distance to the input that each output moves: about 0.116 for a 1000 Hz
    // cutoff at 48000 Hz. A lower cutoff makes it smaller and the smoothing stronger.
    const float a = dt / (rc + dt);
    float y = 0;
    for (float& s : samples) {
        y += a * (s - y);
        s = y;
    }
}

void Synth::Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    if (loudest == 0) return;
    for (float& s : samples) s *= peak / loudest;
}

// Twelve notes double the frequency, so note 81 gives 880 Hz and note 57 gives 220 Hz.
float Synth::NoteFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

}  // namespace engine
