// The proving ground's windowed frame at 1280x720 on this machine's renderer (the offscreen video
// driver unless told otherwise), against a frame of the same window that only clears and swaps.
// Both end in glFinish, since the offscreen driver's swap does not wait for the drawing. Also the
// headless frame of the same scene on the null backends, as frames per second.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tools/bench/RatioReporter.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 60;
constexpr int kWarmUpFrames = 120;     // the jet starts at 1 s and the camera takes up the chase
constexpr int kFramesPerFlight = 900;  // then a fresh flight, long before the finish
std::unique_ptr<engine::Window> window;
std::map<std::string, double> medians;  // seconds per frame, by benchmark

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A proving ground flight under way: the jet flying, the camera chasing it.
struct Flight {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    engine::GlRenderBackend* gl = nullptr;
    int frames = 0;

    explicit Flight(bool drawn) {
        world->LoadSceneNow("ProvingGround");
        if (drawn) gl = &app::UseGlBackends(*world, kWidth, kHeight);
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        if (gl) glFinish();
    }
    void Frame() {
        world->Frame(kDt);
        if (!gl) return;
        gl->FlushOverlay();
        window->Swap();
    }
};

void Record(benchmark::State& state, const char* key, const std::vector<double>& frames) {
    if (frames.empty()) return;
    medians[key] = Median(frames);
    state.counters["median_ms"] = medians[key] * 1000;
}

void BM_ClearAndSwap(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = Clock::now();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0.02f, 0.02f, 0.06f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Swap();
        glFinish();
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    Record(state, "clear", frames);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

void BM_ProvingGroundFrame(benchmark::State& state) {
    auto flight = std::make_unique<Flight>(true);
    std::vector<double> frames;
    for (auto _ : state) {
        if (flight->frames == kFramesPerFlight) {
            state.PauseTiming();
            flight.reset();  // the old world's GL objects go first
            flight = std::make_unique<Flight>(true);
            state.ResumeTiming();
        }
        auto start = Clock::now();
        flight->Frame();
        glFinish();
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        ++flight->frames;
    }
    Record(state, "scene", frames);
}
BENCHMARK(BM_ProvingGroundFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

void BM_ProvingGroundHeadless(benchmark::State& state) {
    auto flight = std::make_unique<Flight>(false);
    std::vector<double> frames;
    for (auto _ : state) {
        if (flight->frames == kFramesPerFlight) {
            state.PauseTiming();
            flight = std::make_unique<Flight>(false);
            state.ResumeTiming();
        }
        auto start = Clock::now();
        flight->Frame();
        frames.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        ++flight->frames;
    }
    Record(state, "headless", frames);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ProvingGroundHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    app::RegisterGame();
    tools::RegisterProvingGroundComponents();
    std::string error;
    engine::WindowOptions wo;
    wo.width = kWidth, wo.height = kHeight;
    wo.vsync = false;
    window = engine::Window::Open(wo, &error);
    if (!window) {
        std::fprintf(stderr, "frame_bench: no window: %s\n", error.c_str());
        return 1;
    }
    engine::PixelSize size = window->drawableSize();
    if (size.width != kWidth || size.height != kHeight)
        std::fprintf(stderr, "frame_bench: the drawable is %dx%d, not %dx%d\n", size.width, size.height,
                     kWidth, kHeight);
    std::printf("renderer: %s\n", window->glDescription().c_str());
    if (app::PreferSoftwareQuality()) std::printf("software renderer: started without multisampling\n");

    int rc = bench::RunWithRatios(
        argc, argv,
        {{"BM_ProvingGroundFrame/min_time:2.000/real_time", "BM_ClearAndSwap/min_time:1.000/real_time"}});
    auto scene = medians.find("scene"), clear = medians.find("clear"), headless = medians.find("headless");
    if (scene != medians.end() && clear != medians.end())
        std::printf("  median frame, proving ground / clear and swap = %.2f (%.2f ms / %.2f ms)\n",
                    scene->second / clear->second, scene->second * 1000, clear->second * 1000);
    if (headless != medians.end())
        std::printf("  headless proving ground: median frame %.3f ms, %.0f frames per second\n",
                    headless->second * 1000, 1 / headless->second);
    window.reset();
    return rc;
}
