// A game-like frame at 1280x720 (200 lit meshes, two particle systems, stars, fog, a flare)
// against a frame that only clears, both through the render system and finished with
// glFinish. Prints the ratio of the medians of single frames as well as of the means.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GlTestContext.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tools/bench/RatioReporter.h"

namespace {

using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
// Filled by RunFrames and read by main once the benchmarks are done. The library may call a
// benchmark several times while it looks for an iteration count; each call overwrites its entry,
// so the last one stands.
std::map<std::string, double> medians;  // seconds per frame, by benchmark

// Both variants share the backend, viewport and camera, and the plain one returns before anything
// drawable is added. The ratio therefore measures what the scene adds to the same frame.
std::unique_ptr<World> MakeWorld(bool scene) {
    auto world = std::make_unique<World>();
    auto backend = std::make_unique<GlRenderBackend>();
    backend->SetViewport(kWidth, kHeight);
    RenderSystem::Of(*world).SetBackend(std::move(backend));
    RenderSettings::Of(*world);  // made up front, not during the first frame's draw stage
    Object* camera = world->CreateObject("Camera");
    camera->SetPosition({0, 6, -20});
    camera->SetRotation(Euler(12, 0, 0));
    auto* cam = camera->AddComponent<Camera>();
    if (!scene) return world;

    cam->clearFlags = ClearFlags::Skybox;
    cam->backgroundColour = {0.01f, 0.01f, 0.04f, 1};
    auto light = [&](LightType type, Vec3 p, Quat r) {
        Object* o = world->CreateObject("Light");
        o->SetPositionAndRotation(p, r);
        auto* l = o->AddComponent<Light>();
        l->lightType = type;
        l->range = 40;
    };
    light(LightType::Directional, {0, 10, 0}, Euler(50, 30, 0));
    light(LightType::Spot, {-1, 1, -12}, Euler(5, 0, 0));  // headlights
    light(LightType::Spot, {1, 1, -12}, Euler(5, 0, 0));
    light(LightType::Point, {0, 3, 20}, kIdentity);

    RenderSettingsValues look;
    look.fog = true;
    look.fogColour = {0.02f, 0.02f, 0.06f, 1};
    RenderSettings::Of(*world).Set(look);

    auto road = std::make_shared<Material>();
    road->colour = {0.5f, 0.5f, 0.55f, 1};
    auto line = std::make_shared<Material>();
    line->shader = ShaderKind::AdditiveGlow;
    line->colour = {0.1f, 0.6f, 1, 1};
    MeshPtr meshes[] = {MeshLibrary::Get().Find("Cube"), MeshLibrary::Get().Find("Sphere")};
    // Twenty columns by ten rows: x runs from -25 to 22.5, z from 0 to 54, and odd rows stand one
    // unit higher. Mesh 47 is column 7 of row 2, so it lands at (-7.5, 0, 12).
    for (int i = 0; i < 200; ++i) {
        Object* o = world->CreateObject("Mesh");
        o->SetPosition({static_cast<float>(i % 20 - 10) * 2.5f, static_cast<float>((i / 20) % 2),
                        static_cast<float>(i / 20) * 6.0f});
        o->AddComponent<MeshFilter>()->SetSharedMesh(meshes[i % 2]);
        // Every tenth mesh glows, 20 of the 200. Multiples of ten are even, so all of these are
        // cubes and the spheres only ever use the road material.
        o->AddComponent<MeshRenderer>()->SetSharedMaterial(i % 10 == 0 ? line : road);
    }
    for (int k = 0; k < 2; ++k) {
        Object* o = world->CreateObject("Particles");
        o->SetPosition({k ? 2.0f : -2.0f, 1, -5});
        auto* p = o->AddComponent<ParticleSystem>();
        p->rateOverTime = 200;
        p->startLifetime = 2;
        p->startSpeed = 6;
        p->startSize = 0.4f;
        // Fixed seeds, 11 and 12, keep the particles alike from run to run while the two systems
        // still differ from each other.
        p->randomSeed = 11 + static_cast<std::uint32_t>(k);
        auto* pr = o->AddComponent<ParticleRenderer>();
        pr->renderMode = k ? ParticleRenderMode::StretchedBillboard : ParticleRenderMode::Billboard;
    }
    world->CreateObject("Flare")->AddComponent<LensFlare>();
    return world;
}

// The kind and the level form the key, such as "scene/2", which main builds again to look the
// median up; the two spellings must stay the same.
void RunFrames(benchmark::State& state, bool scene, const char* kind) {
    QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
    std::string key = std::string(kind) + "/" + std::to_string(state.range(0));
    auto world = MakeWorld(scene);
    // 150 frames are 2.5 seconds of game time, longer than the 2 second lifetime, so each system
    // has settled at about 200 * 2 = 400 particles.
    for (int i = 0; i < 150; ++i) world->Frame(1.0f / 60);  // particles reach their steady count
    // Waits out the drawing still queued from the warm-up, which would otherwise be charged to the
    // first timed frame.
    glFinish();
    std::vector<double> frames;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        world->Frame(1.0f / 60);
        // GL calls may return before their work is done; without this wait the clock would mostly
        // see the submitting of commands.
        glFinish();
        frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // Only the middle element has to be in its place, so a full sort is not needed. For an even
    // count this is the upper of the two middle values: of 4 frames, the third fastest.
    std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
    medians[key] = frames[frames.size() / 2];
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000;
}

void BM_ClearOnlyFrame(benchmark::State& state) { RunFrames(state, false, "clear"); }
void BM_SceneFrame(benchmark::State& state) { RunFrames(state, true, "scene"); }
// At the quality levels "Medium" (no multisampling) and "High" (the default, 2 samples).
constexpr int kLevels[] = {2, 3};
// Has to spell the name exactly as the benchmark library reports it, as in
// "BM_SceneFrame/2/min_time:1.000/real_time". The suffixes come from MinTime(1) and UseRealTime()
// below, so a change there needs one here.
std::string Name(const char* bm, int level) {
    return std::string(bm) + "/" + std::to_string(level) + "/min_time:1.000/real_time";
}
// The arguments are the levels in kLevels; a level added to one must be added to the other.
BENCHMARK(BM_ClearOnlyFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
BENCHMARK(BM_SceneFrame)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);

}  // namespace

int main(int argc, char** argv) {
    // Must come before the benchmarks run, since their worlds and glFinish need a current context,
    // and it lives until main returns.
    test::GlTestContext context(kWidth, kHeight);
    if (!context.ok()) {
        std::fprintf(stderr, "no OpenGL context: %s\n", context.error().c_str());
        return 1;
    }
    std::vector<std::pair<std::string, std::string>> ratios;
    for (int level : kLevels)
        ratios.push_back({Name("BM_SceneFrame", level), Name("BM_ClearOnlyFrame", level)});
    int rc = bench::RunWithRatios(argc, argv, ratios);
    for (int level : kLevels) {
        auto scene = medians.find("scene/" + std::to_string(level));
        auto clear = medians.find("clear/" + std::to_string(level));
        // A benchmark filter on the command line can leave out either half of a pair, and then
        // there is no ratio to print.
        if (scene == medians.end() || clear == medians.end()) continue;
        std::printf("  level %d: median frame, scene / clear only = %.2f (%.2f ms / %.2f ms)\n", level,
                    scene->second / clear->second, scene->second * 1000, clear->second * 1000);
    }
    return rc;
}
