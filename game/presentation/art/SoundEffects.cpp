/*
 * Synthesises the effect sounds from short tones and filtered noise. Each recipe function layers
 * its parts into one sample buffer; the table pairs it with a clip name and a peak, and Make runs
 * the recipe, normalises the result and wraps it as a clip. Filters work on the whole buffer in
 * place, so a layer mixed in after a LowPass keeps its brightness while those before it are
 * dulled. Seeds are fixed, so a recipe gives the same sound each time.
 */
#include "game/presentation/art/SoundEffects.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "engine/audio/Synth.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/Tones.h"

namespace game::art {

namespace {

using engine::Synth;
using Wave = Synth::Wave;
using Samples = std::vector<float>;
constexpr int kRate = kEffectRate;

Samples Render(const Synth::Tone& t) { return Synth::Render(t, kRate); }

// Noise through the one-pole filter `passes` times: each pass darkens it further.
Samples Noise(float duration, float amplitude, Synth::Envelope env, float cutoff, int passes,
              std::uint32_t seed) {
    Samples s = Render(MakeTone(Wave::Noise, 1, 0, duration, amplitude, env, seed));
    for (int i = 0; i < passes; ++i) Synth::LowPass(s, cutoff, kRate);
    return s;
}

// Mixes src into dst starting at `at` seconds. Several recipes begin with an empty dst and rely on
// the mix to lengthen it, as they do for layers that start late or outlast the first.
void Add(Samples& dst, const Samples& src, float at = 0, float gain = 1) {
    Synth::MixInto(dst, src, at, kRate, gain);
}

Samples EngineHum() {
    // One second holding whole cycles of every partial and of the tremolo, starting at phase 0:
    // the loop point is seamless and sits on a zero crossing.
    Samples s;
    // All are whole numbers of hertz, so each completes whole cycles in the one second; a value
    // such as 82.5 would break the loop. The end frequency of 0 passed below leaves the pitch
    // steady.
    const std::pair<float, float> partials[] = {{55, 0.5f},  {110, 0.32f}, {165, 0.16f},
                                                {220, 0.1f}, {330, 0.05f}, {880, 0.015f}};
    for (auto [f, a] : partials) Add(s, Render(MakeTone(Wave::Sine, f, 0, 1.0f, a, {0, 0, 1, 0})));
    for (std::size_t i = 0; i < s.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Tremolo at 6 Hz, swinging the level between 0.7 and 1.
        s[i] *= 0.85f + 0.15f * std::sin(2 * std::numbers::pi_v<float> * 6 * t);
    }
    return s;
}

Samples Boost() {
    Samples s = Render(MakeTone(Wave::Saw, 90, 360, 0.9f, 0.35f, {0.02f, 0, 1, 0.45f}));
    // Only the saw is filtered here; the sine and noise layers come in afterwards, and the noise
    // has had its own filter.
    Synth::LowPass(s, 1800, kRate);
    Add(s, Render(MakeTone(Wave::Sine, 180, 720, 0.9f, 0.3f, {0.02f, 0, 1, 0.45f})));
    Add(s, Noise(0.9f, 0.8f, {0.05f, 0.3f, 0.4f, 0.4f}, 2500, 1, 7));
    return s;
}

Samples Shift() {
    Samples s = Noise(0.25f, 0.8f, {0.04f, 0, 1, 0.2f}, 3000, 1, 11);
    Add(s, Render(MakeTone(Wave::Sine, 500, 250, 0.22f, 0.3f, {0.01f, 0, 1, 0.15f})));
    return s;
}

Samples Lock() {
    Samples s = Render(MakeTone(Wave::Square, 660, 0, 0.05f, 0.3f, {0.002f, 0, 1, 0.01f}));
    Add(s, Render(MakeTone(Wave::Square, 990, 0, 0.09f, 0.3f, {0.002f, 0.02f, 0.6f, 0.05f})), 0.05f);
    Synth::LowPass(s, 5000, kRate);
    return s;
}

Samples Jump() {
    Samples s = Render(MakeTone(Wave::Square, 220, 880, 0.35f, 0.3f, {0.005f, 0.05f, 0.7f, 0.2f}));
    Synth::LowPass(s, 4000, kRate);
    Add(s, Render(MakeTone(Wave::Triangle, 110, 440, 0.35f, 0.3f, {0.005f, 0, 1, 0.2f})));
    return s;
}

Samples HitObstacle() {
    Samples s = Noise(0.7f, 1, {0.002f, 0.15f, 0.3f, 0.5f}, 900, 2, 21);
    Add(s, Render(MakeTone(Wave::Sine, 140, 40, 0.6f, 0.8f, {0.002f, 0, 1, 0.5f})));
    return s;
}

Samples HitLaser() {
    Samples s = Render(MakeTone(Wave::Saw, 2000, 150, 0.5f, 0.4f, {0.002f, 0.1f, 0.6f, 0.3f}));
    Add(s, Render(MakeTone(Wave::Square, 1200, 100, 0.45f, 0.2f, {0.002f, 0, 1, 0.3f})));
    Add(s, Noise(0.1f, 0.5f, {0.001f, 0, 1, 0.08f}, 6000, 1, 23));
    Synth::LowPass(s, 7000, kRate);
    return s;
}

Samples HitMine() {
    Samples s = Noise(1.2f, 1, {0.005f, 0.2f, 0.5f, 0.9f}, 500, 2, 31);
    Add(s, Render(MakeTone(Wave::Sine, 90, 25, 1.1f, 0.9f, {0.003f, 0, 1, 0.8f})));
    Add(s, Noise(0.08f, 0.6f, {0.001f, 0, 1, 0.06f}, 4000, 1, 37));
    return s;
}

Samples HitStopper() {
    // Inharmonic partials ring like struck metal; the high ones die first.
    Samples s;
    const std::pair<float, float> partials[] = {{420, 0.8f}, {1130, 0.45f}, {1870, 0.3f}, {2660, 0.2f}};
    float length = 0.8f;
    // The second number scales the length: 420 Hz rings for 0.64 s, 2660 Hz for just 0.16 s. The
    // last envelope time is 90% of that, so nearly the whole tone is fade.
    for (auto [f, decay] : partials)
        Add(s,
            Render(MakeTone(Wave::Sine, f, 0, length * decay, 0.3f, {0.001f, 0, 1, length * decay * 0.9f})));
    Add(s, Noise(0.03f, 0.6f, {0.001f, 0, 1, 0.02f}, 8000, 1, 41));
    return s;
}

Samples Explosion() {
    Samples s = Noise(2.0f, 1, {0.01f, 0.4f, 0.5f, 1.5f}, 600, 2, 51);
    Add(s, Render(MakeTone(Wave::Sine, 60, 20, 1.5f, 0.8f, {0.005f, 0, 1, 1.2f})));
    // Crackle: short bright bursts at fixed, irregular times.
    std::uint32_t r = 12345;
    for (int i = 0; i < 14; ++i) {
        // Unsigned arithmetic wraps, which keeps this generator well defined and repeatable. The
        // top 24 bits divided by 2^24 give a fraction below 1, so bursts start between 0.05 and
        // 1.35 s. Later ones are quieter: the amplitude 0.35 * (1.4 - at) falls from about 0.47 to
        // 0.02 and stays positive. r | 1 gives each burst an odd, hence non-zero, seed.
        r = r * 1664525u + 1013904223u;
        float at = 0.05f + 1.3f * static_cast<float>(r >> 8) / 16777216.0f;
        Add(s, Noise(0.04f, 0.35f * (1.4f - at), {0.001f, 0, 1, 0.03f}, 3000, 1, r | 1), at);
    }
    return s;
}

Samples Finish() {
    Samples s;
    const int arpeggio[] = {72, 76, 79, 84};
    // Notes start 0.11 s apart but last 0.14 s, so neighbours overlap slightly. The closing chord
    // enters at 0.44 s, which is 4 x 0.11, where a fifth note would fall; a new spacing means
    // changing both.
    for (int i = 0; i < 4; ++i) {
        float f = Synth::NoteFrequency(arpeggio[i]);
        Add(s, Render(MakeTone(Wave::Square, f, 0, 0.14f, 0.18f, {0.004f, 0.04f, 0.6f, 0.05f})),
            0.11f * static_cast<float>(i));
        Add(s, Render(MakeTone(Wave::Triangle, f, 0, 0.14f, 0.3f, {0.004f, 0, 1, 0.05f})),
            0.11f * static_cast<float>(i));
    }
    for (int n : {84, 88, 91})
        Add(s,
            Render(
                MakeTone(Wave::Triangle, Synth::NoteFrequency(n), 0, 0.9f, 0.25f, {0.01f, 0.1f, 0.7f, 0.6f})),
            0.44f);
    Synth::LowPass(s, 6000, kRate);
    return s;
}

Samples FuelLow() {
    Samples s;
    for (float at : {0.0f, 0.25f})
        Add(s, Render(MakeTone(Wave::Square, 880, 0, 0.12f, 0.3f, {0.003f, 0, 1, 0.03f})), at);
    Synth::LowPass(s, 3000, kRate);
    return s;
}

Samples FuelEmpty() {
    Samples s = Render(MakeTone(Wave::Triangle, 660, 110, 0.9f, 0.5f, {0.01f, 0, 1, 0.3f}));
    // Kept in a buffer of its own so the filter dulls the buzz without touching the triangle.
    Samples buzz = Render(MakeTone(Wave::Square, 220, 110, 0.9f, 0.15f, {0.01f, 0, 1, 0.3f}));
    Synth::LowPass(buzz, 1500, kRate);
    Add(s, buzz);
    Add(s, Render(MakeTone(Wave::Square, 110, 0, 0.25f, 0.25f, {0.005f, 0, 1, 0.1f})), 0.95f);
    return s;
}

Samples TimeOutBeep() {
    Samples s = Render(MakeTone(Wave::Sine, 1000, 0, 0.15f, 0.5f, {0.003f, 0, 1, 0.03f}));
    Add(s, Render(MakeTone(Wave::Sine, 2000, 0, 0.15f, 0.1f, {0.003f, 0, 1, 0.03f})));
    return s;
}

Samples Coins() {
    Samples s = Render(MakeTone(Wave::Square, 1568, 0, 0.04f, 0.25f, {0.001f, 0, 1, 0.01f}));
    Add(s, Render(MakeTone(Wave::Square, 2093, 0, 0.05f, 0.25f, {0.001f, 0, 1, 0.03f})), 0.035f);
    Synth::LowPass(s, 6000, kRate);
    return s;
}

Samples ClickPositive() {
    Samples s = Render(MakeTone(Wave::Triangle, 900, 1400, 0.08f, 0.5f, {0.002f, 0, 1, 0.05f}));
    Add(s, Render(MakeTone(Wave::Sine, 1800, 2800, 0.05f, 0.15f, {0.002f, 0, 1, 0.03f})));
    return s;
}

Samples ClickNegative() {
    Samples s = Render(MakeTone(Wave::Square, 320, 180, 0.14f, 0.35f, {0.002f, 0, 1, 0.06f}));
    Synth::LowPass(s, 2000, kRate);
    return s;
}

struct Recipe {
    std::string_view name;
    Samples (*make)();
    float peak;  // loudness relative to the others once normalised
};

const Recipe kRecipes[] = {
    {kEngineHum, EngineHum, 0.6f},
    {kBoost, Boost, 0.8f},
    {kShift, Shift, 0.6f},
    {kLock, Lock, 0.5f},
    {kJump, Jump, 0.6f},
    {kHitObstacle, HitObstacle, 0.9f},
    {kHitLaser, HitLaser, 0.8f},
    {kHitMine, HitMine, 0.95f},
    {kHitStopper, HitStopper, 0.8f},
    {kExplosion, Explosion, 0.95f},
    {kFinish, Finish, 0.8f},
    {kFuelLow, FuelLow, 0.6f},
    {kFuelEmpty, FuelEmpty, 0.7f},
    {kTimeOutBeep, TimeOutBeep, 0.6f},
    {kCoins, Coins, 0.45f},
    {kClickPositive, ClickPositive, 0.5f},
    {kClickNegative, ClickNegative, 0.5f},
};

engine::ClipRef Make(const Recipe& r) {
    Samples s = r.make();
    // Normalising comes last, so amplitudes inside a recipe set only the balance between its
    // layers; the clip's final level comes from the peak in the table.
    Synth::Normalize(s, r.peak);
    return Synth::MakeClip(std::string(r.name), std::move(s), kRate);
}

}  // namespace

engine::ClipRef BuildEffect(std::string_view name) {
    // A linear search that renders afresh on each call, so a caller who needs a clip repeatedly
    // should keep it.
    for (const Recipe& r : kRecipes)
        if (r.name == name) return Make(r);
    return nullptr;
}

std::vector<engine::ClipRef> BuildAllEffects() {
    std::vector<engine::ClipRef> out;
    for (const Recipe& r : kRecipes) out.push_back(Make(r));
    return out;
}

}  // namespace game::art
