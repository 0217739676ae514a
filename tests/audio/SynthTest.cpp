// The synthesis kit: lengths, pitch, envelope shape, seeded noise and mixing.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Judges sound by measuring its samples rather than by comparing them with a stored wave. The
// tests render a tone, or fill a small buffer by hand, and then check its size, peak, mean and
// pitch. Pitch is read through SignChanges, which counts neighbouring samples on opposite sides of
// zero, with zero itself counted as not negative. A periodic wave crosses twice a period, so the
// count is twice the frequency times the seconds measured.
int SignChanges(const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(Synth, WaveformsHaveTheirLengthPitchAndLevel) {
    for (auto wave : {Synth::Wave::Sine, Synth::Wave::Square, Synth::Wave::Saw, Synth::Wave::Triangle}) {
        Synth::Tone tone;
        tone.wave = wave;
        tone.frequency = 250;
        tone.duration = 0.4f;
        tone.amplitude = 0.5f;
        auto s = Synth::Render(tone, 22050);
        SCOPED_TRACE(static_cast<int>(wave));
        // 0.4 s at 22050 samples a second is 8820 samples, and 250 Hz over 0.4 s is 100 periods.
        EXPECT_EQ(s.size(), 8820u);
        EXPECT_NEAR(SignChanges(s), 200, 2);  // 100 periods
        float peak = 0;
        for (float x : s) peak = std::max(peak, std::abs(x));
        EXPECT_LE(peak, 0.5f + 1e-6f);
        EXPECT_GT(peak, 0.45f);
        EXPECT_FLOAT_EQ(s.front(), 0.0f) << "the attack starts from silence";
    }
}

TEST(Synth, SlideEndsAtItsEndFrequency) {
    Synth::Tone tone;
    tone.frequency = 200;
    tone.endFrequency = 800;
    tone.duration = 1;
    auto s = Synth::Render(tone, 48000);
    std::vector<float> head(s.begin(), s.begin() + 4800), tail(s.end() - 4800, s.end());
    // Exponential: 200 * 4^u Hz averages 214.5 Hz over the first tenth and 747 Hz over the last.
    EXPECT_NEAR(SignChanges(head), 2 * 21.45, 2);
    // A linear slide would fail here: it would average 770 Hz over this tenth of a second, giving
    // 154 changes against the 149.4 expected.
    EXPECT_NEAR(SignChanges(tail), 2 * 74.7, 2);
}

TEST(Synth, EnvelopeFollowsAttackDecaySustainRelease) {
    Synth::Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
    struct Case {
        float t, level;
    };
    // The release takes the last 0.2 s of the 1 s length, so at 0.9 it is half done and the
    // sustain level of 0.5 has fallen to 0.25.
    for (Case c : {Case{0, 0},
                   {0.05f, 0.5f},
                   {0.1f, 1},
                   {0.15f, 0.75f},
                   {0.5f, 0.5f},
                   {0.9f, 0.25f},
                   {1.0f, 0},
                   {-0.1f, 0}}) {
        EXPECT_NEAR(Synth::EnvelopeAt(e, c.t, 1.0f), c.level, 1e-5f) << "t " << c.t;
    }
    // Too short for its attack and release: they share the length.
    Synth::Envelope longer{0.3f, 0, 1, 0.3f};
    // Attack and release ask for 0.6 s of a 0.2 s sound, so both shrink to 0.1 s and the peak
    // falls at 0.1. An unshortened attack would only have reached a third.
    EXPECT_NEAR(Synth::EnvelopeAt(longer, 0.1f, 0.2f), 1.0f, 1e-5f);
}

TEST(Synth, NoiseIsSeeded) {
    Synth::Tone tone;
    tone.wave = Synth::Wave::Noise;
    auto a = Synth::Render(tone, 8000);
    auto b = Synth::Render(tone, 8000);
    tone.seed = 2;
    auto c = Synth::Render(tone, 8000);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float mean = 0;
    for (float x : a) mean += x;
    EXPECT_NEAR(mean / a.size(), 0.0f, 0.05f);
}

TEST(Synth, MixingNormalisingAndLowPass) {
    std::vector<float> dst = {1, 1};
    // A start of 1/8000 s at 8000 samples a second skips one sample, and the buffer grows from two
    // to four to hold the rest.
    Synth::MixInto(dst, {1, 1, 1}, 1.0f / 8000, 8000, 0.5f);
    EXPECT_EQ(dst, (std::vector<float>{1, 1.5f, 0.5f, 0.5f}));
    Synth::Normalize(dst, 0.9f);
    EXPECT_FLOAT_EQ(*std::max_element(dst.begin(), dst.end()), 0.9f);
    std::vector<float> silence(10, 0.0f);
    // Silence has a peak of zero, so scaling by target over peak would divide by zero; the samples
    // must stay as they are.
    Synth::Normalize(silence, 1);
    EXPECT_EQ(silence, std::vector<float>(10, 0.0f));

    // A one-pole low-pass passes a low tone and damps a high one.
    auto level = [](float freq) {
        Synth::Tone tone;
        tone.frequency = freq;
        tone.duration = 0.5f;
        tone.amplitude = 1;
        auto s = Synth::Render(tone, 48000);
        Synth::LowPass(s, 500, 48000);
        float peak = 0;
        // Only the second half is measured, so the filter's settling at the start does not count.
        for (std::size_t i = s.size() / 2; i < s.size(); ++i) peak = std::max(peak, std::abs(s[i]));
        return peak;
    };
    EXPECT_GT(level(100), 0.9f);
    EXPECT_LT(level(8000), 0.1f);
    EXPECT_NEAR(Synth::NoteFrequency(69), 440.0f, 1e-3f);
    EXPECT_NEAR(Synth::NoteFrequency(81), 880.0f, 1e-3f);
}

}  // namespace
}  // namespace engine
