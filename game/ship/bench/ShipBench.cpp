// The jet's frame update on a curved track of 5,000 vertices, against a frame of the same world
// with an empty component in the jet's place; and the lock (a scan of every vertex) on its own.

#include <cstdio>
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/path/PathComponents.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/ship/ShipComponents.h"
#include "game/ship/Spaceship.h"
#include "tools/bench/RatioReporter.h"

namespace {

constexpr int kVertices = 5000;
constexpr float kDt = 1e-4f;  // slow enough that the jet stays on the path for the whole run

class Empty final : public engine::Component {
public:
    STARLANE_COMPONENT(Empty);

protected:
    void OnUpdate() override {}
};

// A winding track in x-z, resampled to kVertices points.
engine::PathCreator* CurvedTrack(engine::World& world) {
    engine::Object* track = world.CreateObject("Track");
    auto* path = track->AddComponent<engine::PathCreator>();
    path->controlPoints.clear();
    for (int i = 0; i <= 20; ++i) path->controlPoints.push_back({(i % 2 ? 60.0f : -60.0f), 0, 250.0f * i});
    path->normalsAngle = 90;
    path->Rebuild();
    path->spacing = path->length() / (kVertices - 1);
    path->Rebuild();
    return path;
}

struct Scene {
    engine::World world;
    engine::PathCreator* path = nullptr;
    game::Spaceship* jet = nullptr;

    explicit Scene(bool withJet) {
        path = CurvedTrack(world);
        engine::Object* lines = world.CreateObject("BoostLines");
        lines->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
        // Both worlds hold the same jet object; only the component under test differs.
        engine::Object* o = world.CreateObject("Jet");
        engine::Object* flames = world.CreateObject("Engines", o);
        auto* sound = o->AddComponent<engine::AudioSource>();
        o->AddComponent<engine::Rigidbody>()->isKinematic = true;
        if (withJet) {
            jet = o->AddComponent<game::Spaceship>();
            jet->audioSource.Reset(sound);
            jet->engines.Reset(flames);
            jet->cruiseSpeed = 80;
            jet->endOfPathInstruction = engine::EndOfPathInstruction::Stop;
            jet->lockOnPath(path->object(), path->GetPoint(0));
            jet->StartShip();
        } else {
            o->AddComponent<Empty>();
        }
        world.Frame(kDt);  // starts everything
    }
};

void BM_FrameWithEmptyComponent(benchmark::State& state) {
    Scene scene(false);
    for (auto _ : state) scene.world.Frame(kDt);
}
BENCHMARK(BM_FrameWithEmptyComponent);

void BM_FrameWithJet(benchmark::State& state) {
    Scene scene(true);
    for (auto _ : state) scene.world.Frame(kDt);
    if (scene.jet->HasReachedPathEnd(scene.jet->distanceOnPath()))
        state.SkipWithError("the jet left its path");
}
BENCHMARK(BM_FrameWithJet);

void BM_LockOnPath(benchmark::State& state) {
    Scene scene(true);
    engine::Object& track = scene.path->object();
    const engine::Vec3 at = scene.path->GetPointAtDistance(scene.path->length() * 0.6f);
    for (auto _ : state) {
        scene.jet->lockOnPath(track, at);
        benchmark::DoNotOptimize(scene.jet->distanceOnPath());
    }
    state.counters["vertices"] = static_cast<double>(scene.path->NumPoints());
}
BENCHMARK(BM_LockOnPath);

}  // namespace

int main(int argc, char** argv) {
    engine::RegisterPathComponents();
    engine::RegisterAudioComponents();
    engine::RegisterRenderComponents();
    game::RegisterShipComponents();
    return bench::RunWithRatios(argc, argv,
                                {{"BM_FrameWithJet", "BM_FrameWithEmptyComponent"},
                                 {"BM_LockOnPath", "BM_FrameWithJet"},
                                 {"BM_LockOnPath", "BM_FrameWithEmptyComponent"}});
}
