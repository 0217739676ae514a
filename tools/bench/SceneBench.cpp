// Scene loading and the windowed start, each against a baseline measured in the same run:
//   Load/NAME     a scene loaded at once into a fresh world, up to the end of its first frame,
//                 against the same for an empty scene;
//   Start/NAME    the windowed game started on that scene up to its first frame on the screen
//                 (components and art registered, the scene loaded, the window and renderer
//                 opened, one frame drawn), against an empty window opened, cleared and shown.
// The windowed part uses the offscreen video driver unless told otherwise.

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Registration.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "tools/bench/RatioReporter.h"
#include "tools/panelsdemo/PanelsDemoDriver.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60;
const char* const kEmpty = "Empty-Baseline";

void BM_Load(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        state.ResumeTiming();
        world->LoadSceneNow(scene);
        world->Frame(kDt);
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}

void BM_EmptyWindow(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        engine::WindowOptions wo;
        auto window = engine::Window::Open(wo, &error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return;
        }
        glClearColor(0.02f, 0.02f, 0.06f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Swap();
        glFinish();
        window.reset();
    }
}

void BM_Start(benchmark::State& state, const std::string& scene) {
    for (auto _ : state) {
        app::WindowedOptions options;
        options.scene = scene;
        options.frames = 1;
        if (app::RunWindowed(options) != 0) {
            state.SkipWithError("the windowed run failed");
            return;
        }
    }
}

// The real content with an empty scene beside it, for the baseline.
fs::path ContentWithEmptyScene() {
    fs::path real = engine::content::Root();
    fs::path root = fs::temp_directory_path() / ("starlane-scene-bench-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "scenes");
    for (const auto& entry : fs::directory_iterator(real))  // materials, templates, ... as they are
        if (entry.path().filename() != "scenes")
            fs::create_symlink(fs::absolute(entry.path()), root / entry.path().filename());
    for (const auto& entry : fs::directory_iterator(real / "scenes"))
        fs::create_symlink(fs::absolute(entry.path()), root / "scenes" / entry.path().filename());
    std::ofstream(root / "scenes" / (std::string(kEmpty) + ".json")) << R"({"objects": []})";
    return root;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    const fs::path data =
        fs::temp_directory_path() / ("starlane-scene-bench-data-" + std::to_string(getpid()));
    engine::datafolder::SetOverride(data);  // a fresh game each time: no save file
    const fs::path content = ContentWithEmptyScene();
    engine::content::SetRoot(content);
    app::RegisterGame();
    tools::RegisterProvingGroundComponents();  // every scene of the content folder, as the game has them
    tools::RegisterPanelsDemoComponents();

    std::vector<std::string> scenes;
    for (const auto& entry : fs::directory_iterator(content / "scenes"))
        if (entry.path().stem() != kEmpty) scenes.push_back(entry.path().stem().string());
    std::sort(scenes.begin(), scenes.end());

    std::vector<std::pair<std::string, std::string>> ratios;
    const std::string suffix = "/min_time:0.500/real_time";
    benchmark::RegisterBenchmark((std::string("Load/") + kEmpty).c_str(), BM_Load, std::string(kEmpty))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.5);
    for (const std::string& s : scenes) {
        benchmark::RegisterBenchmark(("Load/" + s).c_str(), BM_Load, s)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MinTime(0.5);
        ratios.push_back({"Load/" + s + suffix, std::string("Load/") + kEmpty + suffix});
    }
    const std::string startSuffix = "/iterations:5/real_time";
    benchmark::RegisterBenchmark("Start/EmptyWindow", BM_EmptyWindow)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Iterations(5);
    for (const char* s : {"Loading", "Levels", "Jets", "Planet_1"}) {
        if (std::find(scenes.begin(), scenes.end(), s) == scenes.end()) continue;
        benchmark::RegisterBenchmark((std::string("Start/") + s).c_str(), BM_Start, std::string(s))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(5);
        ratios.push_back({std::string("Start/") + s + startSuffix, "Start/EmptyWindow" + startSuffix});
    }
    int rc = bench::RunWithRatios(argc, argv, ratios);
    fs::remove_all(content);
    fs::remove_all(data);
    return rc;
}
