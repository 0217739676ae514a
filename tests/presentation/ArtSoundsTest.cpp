/*
 * Builds the synthesised effects and songs by name or index and judges them by their samples, with
 * no audio device or reference recordings involved. Measure reduces a run of samples to peak, RMS
 * and a finite flag, and the tests hold those figures against limits for loudness, length and
 * clean endings. Songs are also measured window by window, so a gap in the middle cannot hide
 * behind a good overall level.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <span>

#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/MusicTracks.h"
#include "game/presentation/art/SoundEffects.h"

namespace game::art {
namespace {

struct Level {
    float peak = 0;
    float rms = 0;
    bool finite = true;
};

// The finite flag is needed beside the peak: std::max(peak, NaN) keeps the old peak, so a NaN
// sample would otherwise pass the peak check. An empty span gives zero levels and counts as
// finite.
Level Measure(std::span<const float> s) {
    Level l;
    double sum = 0;
    for (float v : s) {
        l.finite = l.finite && std::isfinite(v);
        l.peak = std::max(l.peak, std::abs(v));
        sum += static_cast<double>(v) * v;
    }
    l.rms = s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return l;
}

struct ClipCase {
    std::string_view name;
    float minLength, maxLength;  // seconds
};

TEST(ArtSounds, EveryEffectHasAPlausibleLengthAndLevel) {
    const ClipCase cases[] = {{kEngineHum, 0.5f, 4},        {kBoost, 0.4f, 1.5f},
                              {kShift, 0.1f, 0.5f},         {kLock, 0.05f, 0.3f},
                              {kJump, 0.15f, 0.6f},         {kHitObstacle, 0.3f, 1.5f},
                              {kHitLaser, 0.2f, 1},         {kHitMine, 0.5f, 2},
                              {kHitStopper, 0.3f, 1.5f},    {kExplosion, 1, 3},
                              {kFinish, 0.6f, 2.5f},        {kFuelLow, 0.2f, 1},
                              {kFuelEmpty, 0.5f, 2},        {kTimeOutBeep, 0.05f, 0.4f},
                              {kCoins, 0.03f, 0.2f},        {kClickPositive, 0.03f, 0.2f},
                              {kClickNegative, 0.05f, 0.3f}};
    // Compared with kEffectClips at the end, so an effect added there without a row here fails the
    // test, and so does a row for a name that is not listed there.
    std::set<std::string_view> covered;
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        covered.insert(c.name);
        engine::ClipRef clip = BuildEffect(c.name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), c.name);
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GE(clip->length(), c.minLength);
        EXPECT_LE(clip->length(), c.maxLength);
        Level l = Measure(clip->samples());
        EXPECT_TRUE(l.finite);
        EXPECT_LE(l.peak, 1.0f);
        EXPECT_GT(l.peak, 0.3f);
        EXPECT_GT(l.rms, 0.02f) << "audible";
        // One-shots end in silence, so no click when they stop.
        if (c.name != kEngineHum) {
            EXPECT_LT(std::abs(clip->samples().back()), 0.02f);
        }
    }
    EXPECT_EQ(covered, std::set<std::string_view>(kEffectClips.begin(), kEffectClips.end()));
    EXPECT_FALSE(BuildEffect("NoSuchSound"));
}

TEST(ArtSounds, EngineHumLoopsWithoutAClick) {
    engine::ClipRef hum = BuildEffect(kEngineHum);
    ASSERT_TRUE(hum);
    auto s = hum->samples();
    ASSERT_GT(s.size(), 100u);
    EXPECT_LT(std::abs(s.front()), 0.02f);
    EXPECT_LT(std::abs(s.back()), 0.05f);
    // The step across the loop point is no bigger than the steps inside the clip.
    float largest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::abs(s[i] - s[i - 1]));
    // Playback jumps from the last sample to the first, so that jump is held to the largest step
    // between neighbours. A silent clip would pass with 0 <= 0, which is why the largest step must
    // also be above zero.
    EXPECT_LE(std::abs(s.front() - s.back()), largest);
    EXPECT_GT(largest, 0.0f);
}

TEST(ArtSounds, SongsHaveTheirStatedLengthsAndPlayThroughout) {
    std::set<std::pair<float, int>> tempoAndKey;
    for (int i = 0; i < kMusicCount; ++i) {
        SCOPED_TRACE(i);
        const SongStyle& style = MusicStyle(i);
        // Roots are taken modulo 12, so 45 and 57 both count as 9: two songs at the same tempo
        // must differ by more than whole octaves.
        tempoAndKey.insert({style.bpm, style.root % 12});
        engine::ClipRef song = BuildMusic(i);
        ASSERT_TRUE(song);
        EXPECT_EQ(song->name(), kMusicClips[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(song->length(), SongLength(style), 1.0f / static_cast<float>(song->frequency()));
        EXPECT_GE(song->length(), 30);
        EXPECT_LE(song->length(), 90);
        const std::vector<float> samples = song->samples();
        std::span<const float> s = samples;
        Level all = Measure(s);
        EXPECT_TRUE(all.finite);
        EXPECT_LE(all.peak, 1.0f);
        // No silent stretch: every two-second window before the final fade carries sound.
        const auto window = static_cast<std::size_t>(2 * song->frequency());
        // Leaves one bar off the end, where the song fades: a 60 s song of 30 bars loses its last
        // 2 s. A remainder shorter than a full window is not measured.
        const std::size_t end =
            s.size() - static_cast<std::size_t>(SongLength(style) / style.bars * song->frequency());
        for (std::size_t at = 0; at + window <= end; at += window)
            EXPECT_GT(Measure(s.subspan(at, window)).rms, 0.03f) << "at " << at / song->frequency() << " s";
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
    EXPECT_EQ(tempoAndKey.size(), static_cast<std::size_t>(kMusicCount));
}

TEST(ArtSounds, SynthesisIsRepeatable) {
    // The unary plus turns each lambda into a plain function pointer, giving the braced list a
    // single element type to loop over.
    for (engine::ClipRef (*make)() :
         {+[] { return BuildMusic(1); }, +[] { return BuildEffect(kExplosion); }}) {
        engine::ClipRef a = make(), b = make();
        EXPECT_EQ(a->samples(), b->samples());
    }
}

}  // namespace
}  // namespace game::art
