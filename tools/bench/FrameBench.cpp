// A scene's windowed frame at 1280x720 on this machine's renderer (the offscreen video driver
// unless told otherwise), against a frame of the same window that only clears and swaps. The
// proving ground by default; `--scene NAME` flies another, played by the autopilot as
// `--autopilot` plays it (the proving ground flies itself).
// Both end in glFinish, since the offscreen driver's swap does not wait for the drawing. The
// frame is split by pass: each pass's share is what the frame saves when that pass is left out.
// Also the headless frame of the same scene on the null backends, as frames per second, and the
// game itself run as a child in a window: its peak resident size and its start to first frame,
// against this process's peak with only a window that clears and swaps.

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Registration.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Screen.h"
#include "tools/autopilot/Autopilot.h"
#include "tools/bench/RatioReporter.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 60;
constexpr int kFramesPerFlight = 900;  // then a fresh flight, long before the finish
std::string sceneName = "ProvingGround";
bool Piloted() { return sceneName != "ProvingGround"; }
// The proving ground's jet starts at 1 s and the camera takes up the chase; on a planet the
// autopilot first goes through the panels that come before the flight.
int WarmUpFrames() { return Piloted() ? 360 : 120; }
std::unique_ptr<engine::Window> window;
std::map<std::string, double> medians;  // seconds per frame, by benchmark

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// A flight under way: the jet flying, the camera chasing it.
struct Flight {
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    std::unique_ptr<tools::Autopilot> autopilot;
    engine::GlRenderBackend* gl = nullptr;
    int frames = 0;
    Clock::time_point submitted;  // the frame's drawing handed to the renderer, before the swap

    explicit Flight(bool drawn) {
        world->LoadSceneNow(sceneName);
        if (Piloted()) autopilot = std::make_unique<tools::Autopilot>();
        if (drawn) gl = &app::UseGlBackends(*world, kWidth, kHeight);
        for (int i = 0, n = WarmUpFrames(); i < n; ++i) Frame();
        if (gl) glFinish();
    }
    void Frame() {
        if (autopilot && !autopilot->finished())
            autopilot->BeforeFrame(*world, kDt * world->time().timeScale);
        world->Frame(kDt);
        if (!gl) return;
        gl->FlushOverlay();
        submitted = Clock::now();
        window->Swap();
    }
};

void Record(benchmark::State& state, const char* key, const std::vector<double>& frames) {
    if (frames.empty()) return;
    medians[key] = Median(frames);
    state.counters["median_ms"] = medians[key] * 1000;
}

double ClearAndSwap() {
    auto start = Clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0.02f, 0.02f, 0.06f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    window->Swap();
    glFinish();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ClearAndSwap(benchmark::State& state) {
    std::vector<double> frames;
    for (auto _ : state) frames.push_back(ClearAndSwap());
    Record(state, "clear alone", frames);
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

struct PassCase {
    const char* name;
    unsigned pass;
};
constexpr PassCase kPasses[] = {{"opaque meshes", engine::GlRenderBackend::kOpaquePass},
                                {"sky", engine::GlRenderBackend::kSkyPass},
                                {"glowing meshes", engine::GlRenderBackend::kGlowPass},
                                {"particles", engine::GlRenderBackend::kParticlePass},
                                {"lens flares", engine::GlRenderBackend::kFlarePass},
                                {"interface", engine::GlRenderBackend::kOverlayPass}};

// The whole frame, the frame with each pass left out in turn, and a clear-and-swap frame,
// interleaved frame by frame so the machine's other work weighs on all of them alike. An
// iteration is one round.
void BM_SceneFrame(benchmark::State& state) {
    constexpr std::size_t kCases = std::size(kPasses) + 1;  // the last one draws every pass
    auto flight = std::make_unique<Flight>(true);
    std::vector<double> frames[kCases], submits[kCases], clears;
    for (auto _ : state) {
        clears.push_back(ClearAndSwap());
        for (std::size_t c = 0; c < kCases; ++c) {
            if (flight->frames == kFramesPerFlight) {
                state.PauseTiming();
                flight.reset();  // the old world's GL objects go first
                flight = std::make_unique<Flight>(true);
                state.ResumeTiming();
            }
            unsigned all = engine::GlRenderBackend::kAllPasses;
            flight->gl->SetPasses(c + 1 == kCases ? all : all & ~kPasses[c].pass);
            auto start = Clock::now();
            flight->Frame();
            glFinish();
            frames[c].push_back(std::chrono::duration<double>(Clock::now() - start).count());
            submits[c].push_back(std::chrono::duration<double>(flight->submitted - start).count());
            ++flight->frames;
        }
    }
    const auto& st = flight->gl->stats();
    state.counters["stars"] = st.stars;
    state.counters["particles"] = st.particles;
    state.counters["draws"] = st.subMeshDraws;
    state.counters["culled"] = st.meshesCulled;
    state.counters["programs"] = st.meshPrograms;
    for (std::size_t c = 0; c + 1 < kCases; ++c) {
        Record(state, kPasses[c].name, frames[c]);
        medians[std::string("submit without ") + kPasses[c].name] = Median(submits[c]);
    }
    Record(state, "scene", frames[kCases - 1]);
    Record(state, "clear", clears);
    Record(state, "submit", submits[kCases - 1]);
}
BENCHMARK(BM_SceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4);

void BM_SceneHeadless(benchmark::State& state) {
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
BENCHMARK(BM_SceneHeadless)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2);

// The game in a window of its own, to its first frame (a screenshot of frame 0) or to frame
// `frames`: wall seconds and peak resident size in MB.
struct ChildRun {
    double seconds = 0, peakMb = 0;
    bool ok = false;
};
ChildRun RunGame(int frames, const std::string& cacheDir) {
    std::string shot = "/tmp/frame_bench_" + std::to_string(getpid()) + ".png";
    std::string at = std::to_string(frames);
    auto start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        // In the display's window, as a player runs it (the offscreen driver never waits for
        // the drawing, so its frames pile up).
        unsetenv("SDL_VIDEODRIVER");
        // With the shader cache a player's machine keeps between runs.
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        setenv("XDG_CACHE_HOME", cacheDir.c_str(), 1);
        std::string dir = "/tmp/frame_bench_data_" + std::to_string(getpid());
        const char* pilot = Piloted() ? "--autopilot" : nullptr;  // last: it may end the list
        execl(STARLANE_EXE, STARLANE_EXE, "--scene", sceneName.c_str(), "--screenshot", shot.c_str(),
              "--at-frame", at.c_str(), "--data-dir", dir.c_str(), pilot, static_cast<char*>(nullptr));
        _exit(127);
    }
    ChildRun r;
    int status = 0;
    rusage use{};
    if (pid > 0 && wait4(pid, &status, 0, &use) == pid) {
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
        r.peakMb = static_cast<double>(use.ru_maxrss) / 1024;
        r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    std::remove(shot.c_str());
    return r;
}

double PeakMb() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return static_cast<double>(use.ru_maxrss) / 1024;
}

}  // namespace

// Takes `--scene NAME` (or `--scene=NAME`) out of the arguments the benchmark library reads.
void TakeSceneOption(int& argc, char** argv) {
    int out = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc)
            sceneName = argv[++i];
        else if (a.rfind("--scene=", 0) == 0)
            sceneName = a.substr(8);
        else
            argv[out++] = argv[i];
    }
    argc = out;
}

int main(int argc, char** argv) {
    TakeSceneOption(argc, argv);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    // Run first, while this process is small: a child's peak resident size counts what it
    // shared with this process before it started the game.
    std::vector<double> starts, peaks;
    double coldStart = 0;
    if (!getenv("DISPLAY")) std::printf("(no display: run under xvfb-run for the game's start and memory)\n");
    std::string cache = "/tmp/frame_bench_cache_" + std::to_string(getpid());
    for (int i = 0; i < 6 && getenv("DISPLAY"); ++i) {
        ChildRun first = RunGame(0, cache), flight = RunGame(600, cache);
        if (!first.ok || !flight.ok) {
            std::fprintf(stderr, "frame_bench: the game did not run in a window\n");
            break;
        }
        if (i == 0)
            coldStart = first.seconds;  // an empty shader cache, as on a first launch
        else
            starts.push_back(first.seconds);
        peaks.push_back(flight.peakMb);
    }
    std::filesystem::remove_all(cache);

    app::RegisterGame();
    tools::RegisterProvingGroundComponents();
    engine::Screen::SetSize(kWidth, kHeight);  // where the autopilot's presses land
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

    // A window that only clears and swaps: the renderer's own share of memory.
    for (int i = 0; i < 60; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Swap();
    }
    glFinish();
    const double floorMb = PeakMb();

    int rc = bench::RunWithRatios(argc, argv, {});
    auto scene = medians.find("scene"), clear = medians.find("clear"), headless = medians.find("headless"),
         submit = medians.find("submit");
    if (scene != medians.end() && clear != medians.end()) {
        std::printf("  median frame, %s / clear and swap = %.2f (%.2f ms / %.2f ms)\n", sceneName.c_str(),
                    scene->second / clear->second, scene->second * 1000, clear->second * 1000);
        if (submit != medians.end())
            std::printf(
                "  the game's update and the drawing handed to the renderer (vertices and binning on this "
                "thread): %.2f ms, %.1f %% of the frame\n",
                submit->second * 1000, 100 * submit->second / scene->second);
        std::printf(
            "  by pass (what leaving it out saves, share of the frame; of that, on this thread before the "
            "swap):\n");
        for (const PassCase& p : kPasses)
            if (auto without = medians.find(p.name); without != medians.end()) {
                auto alone = medians.find(std::string("submit without ") + p.name);
                double before =
                    submit != medians.end() && alone != medians.end() ? submit->second - alone->second : 0;
                std::printf("    %-15s %6.3f ms  %5.1f %%  (%6.3f ms)\n", p.name,
                            (scene->second - without->second) * 1000,
                            100 * (scene->second - without->second) / scene->second, before * 1000);
            }
    }
    if (headless != medians.end())
        std::printf("  headless %s: median frame %.3f ms, %.0f frames per second\n", sceneName.c_str(),
                    headless->second * 1000, 1 / headless->second);
    window.reset();

    if (!starts.empty()) {
        std::printf(
            "  the game in a window: start to first frame %.3f s (median of %zu; %.3f s with no shader "
            "cache)\n",
            Median(starts), starts.size(), coldStart);
        std::printf(
            "  peak resident size over 10 s of flight: %.1f MB; a window that only clears and swaps: %.1f "
            "MB (ratio %.2f)\n",
            Median(peaks), floorMb, Median(peaks) / floorMb);
    }
    return rc;
}
