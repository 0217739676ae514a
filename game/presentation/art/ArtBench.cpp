// Start-up cost of the game's art against one second of a plain sine tone from the same synth.

#include <benchmark/benchmark.h>

#include "engine/audio/Synth.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/art/Icons.h"
#include "game/presentation/art/MusicTracks.h"
#include "game/presentation/art/OfferArt.h"
#include "game/presentation/art/PlanetTextures.h"
#include "game/presentation/art/SoundEffects.h"
#include "tools/bench/RatioReporter.h"

namespace {

// The yardstick that main pairs with every other benchmark here. Changing the tone's length or
// rate shifts all those comparisons.
void BM_SineSecond(benchmark::State& state) {
    engine::Synth::Tone t;
    t.duration = 1;
    for (auto _ : state) {
        auto s = engine::Synth::Render(t, game::art::kEffectRate);
        // Marks the samples as used, so the compiler can't drop the work that made them.
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_SineSecond);

// The clips are released at the end of each pass, so freeing them is part of the measured time.
void BM_AllEffects(benchmark::State& state) {
    for (auto _ : state) {
        auto clips = game::art::BuildAllEffects();
        benchmark::DoNotOptimize(clips.data());
    }
}
BENCHMARK(BM_AllEffects);

// One iteration builds all kMusicCount tracks, so the time is for the whole set and grows with
// each song added.
void BM_AllMusic(benchmark::State& state) {
    for (auto _ : state)
        for (int i = 0; i < game::art::kMusicCount; ++i) {
            auto clip = game::art::BuildMusic(i);
            benchmark::DoNotOptimize(clip.get());
        }
}
BENCHMARK(BM_AllMusic);

void BM_AllClips(benchmark::State& state) {
    // Run for its side effect, so there is no result to keep alive. Every iteration registers the
    // same sounds again, which the call has to tolerate.
    for (auto _ : state) game::art::RegisterGameSounds();
}
BENCHMARK(BM_AllClips);

void BM_AllModels(benchmark::State& state) {
    for (auto _ : state) {
        auto models = game::art::BuildAllModels();
        benchmark::DoNotOptimize(models.data());
    }
}
BENCHMARK(BM_AllModels);

void BM_OfferPictures(benchmark::State& state) {
    for (auto _ : state) {
        auto pictures = game::art::BuildOfferArt();
        benchmark::DoNotOptimize(pictures.data());
    }
}
BENCHMARK(BM_OfferPictures);

void BM_AllIcons(benchmark::State& state) {
    for (auto _ : state) {
        auto icons = game::art::BuildAllIcons();
        benchmark::DoNotOptimize(icons.data());
    }
}
BENCHMARK(BM_AllIcons);

// Painted when a planet scene first starts, so a player waits for them.
void BM_PlanetTextures(benchmark::State& state) {
    // Both textures are built in one iteration, so the figure is their sum.
    for (auto _ : state) {
        auto bands = game::art::BuildPlanetBands();
        auto craters = game::art::BuildPlanetCraters();
        benchmark::DoNotOptimize(bands.rgba.data());
        benchmark::DoNotOptimize(craters.rgba.data());
    }
}
// Shown in milliseconds, where the others keep the library's default of nanoseconds.
BENCHMARK(BM_PlanetTextures)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Each pair names a benchmark and then its baseline. These are plain strings that must match
    // the names registered above, so renaming a function means changing it here too.
    return bench::RunWithRatios(argc, argv,
                                {{"BM_AllClips", "BM_SineSecond"},
                                 {"BM_AllEffects", "BM_SineSecond"},
                                 {"BM_AllMusic", "BM_SineSecond"},
                                 {"BM_AllModels", "BM_SineSecond"},
                                 {"BM_OfferPictures", "BM_SineSecond"},
                                 {"BM_AllIcons", "BM_SineSecond"},
                                 {"BM_PlanetTextures", "BM_SineSecond"}});
}
