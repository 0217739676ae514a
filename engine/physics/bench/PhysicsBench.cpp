// Cost of one physics step for a jet-sized box flying 10 km through 1,000 static colliders
// (boxes, and road pieces of 2,000 triangles under the flight line), against the same steps in
// an empty world. Measured twice: on the Bullet world alone, and as the world's physics system
// step with collider components following their objects. Prints the ratios at the end.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "tools/bench/RatioReporter.h"

namespace {

using namespace engine;

constexpr float kDt = 0.02f;
constexpr float kSpeed = 80;  // units per second
constexpr float kRouteLength = 10000;
constexpr int kColliders = 1000;

// A road piece 20 long and 4 wide, 50 x 20 cells: 2,000 triangles.
std::shared_ptr<CollisionMesh> RoadPiece() {
    auto m = std::make_shared<CollisionMesh>();
    const int nx = 20, nz = 50;
    for (int z = 0; z <= nz; ++z)
        for (int x = 0; x <= nx; ++x) m->vertices.push_back({-2 + 0.2f * x, 0, 0.4f * z});
    auto at = [&](int x, int z) { return std::uint32_t(z * (nx + 1) + x); };
    for (int z = 0; z < nz; ++z)
        for (int x = 0; x < nx; ++x) {
            m->indices.insert(m->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            m->indices.insert(m->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return m;
}

void Populate(PhysicsWorld& world) {
    auto road = RoadPiece();
    const float spacing = kRouteLength / kColliders * 2;  // road pieces end to end, a box on each
    for (int i = 0; i < kColliders / 2; ++i) {
        float z = i * spacing;
        ColliderDef d;
        d.trigger = true;
        // The road lies just under the jet's lower face, as a track does.
        d.placement.position = {0, -0.45f, z};
        world.AddMesh(d, road);
        // Boxes alternate between pickups on the line and obstacles beside it.
        d.placement.position = {i % 2 ? 0.0f : 6.0f, 0, z + 10};
        world.AddBox(d, {0, 0, 0}, {2, 2, 2});
    }
}

void FlyJet(benchmark::State& state, bool withScene) {
    PhysicsWorld world;
    if (withScene) Populate(world);
    ColliderDef jet;
    jet.kind = BodyKind::Kinematic;
    BodyId id = world.AddBox(jet, {0, 0, 0}, {1, 1, 1});
    long step = 0;
    long contacts = 0;
    for (auto _ : state) {
        float z = std::fmod(step * kSpeed * kDt, kRouteLength);
        world.SetPlacement(id, {{0, 0, z}, kIdentity, vec3::one});
        world.Step(kDt);
        contacts += long(world.enteredContacts().size());
        ++step;
    }
    state.counters["entries_per_km"] =
        benchmark::Counter(double(contacts) / (double(step) * kSpeed * kDt / 1000.0));
}

// The same flight through objects with collider components, stepped by the physics system.
void FlyJetObject(benchmark::State& state, bool withScene) {
    World world;
    if (withScene) {
        auto road = RoadPiece();
        const float spacing = kRouteLength / kColliders * 2;
        for (int i = 0; i < kColliders / 2; ++i) {
            float z = i * spacing;
            Object* piece = world.CreateObject("Road Mesh Holder");
            piece->SetPosition({0, -0.45f, z});
            auto* mesh = piece->AddComponent<MeshCollider>();
            mesh->isTrigger = true;
            mesh->SetMesh(road);
            Object* box = world.CreateObject("Pickup");
            box->SetPosition({i % 2 ? 0.0f : 6.0f, 0, z + 10});
            auto* c = box->AddComponent<BoxCollider>();
            c->size = {2, 2, 2};
            c->isTrigger = true;
        }
    }
    Object* jet = world.CreateObject("Jet");
    jet->AddComponent<BoxCollider>();
    jet->AddComponent<Rigidbody>()->isKinematic = true;
    PhysicsSystem& physics = world.GetSubsystem<PhysicsSystem>();
    long step = 0;
    for (auto _ : state) {
        jet->SetPosition({0, 0, std::fmod(step * kSpeed * kDt, kRouteLength)});
        physics.FixedStep(world, kDt);
        ++step;
    }
}

void BM_StepEmpty(benchmark::State& state) { FlyJet(state, false); }
void BM_StepThroughScene(benchmark::State& state) { FlyJet(state, true); }
void BM_SystemStepEmpty(benchmark::State& state) { FlyJetObject(state, false); }
void BM_SystemStepThroughScene(benchmark::State& state) { FlyJetObject(state, true); }
// One pass over the 10 km route is 6,250 steps.
BENCHMARK(BM_StepEmpty)->Iterations(6250)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StepThroughScene)->Iterations(6250)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemStepEmpty)->Iterations(6250)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SystemStepThroughScene)->Iterations(6250)->Repetitions(3)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Fixed iterations and repetitions name each run; the medians are compared.
    const std::string run = "/iterations:6250/repeats:3";
    return bench::RunWithRatios(argc, argv,
                                {{"BM_StepThroughScene" + run, "BM_StepEmpty" + run},
                                 {"BM_SystemStepThroughScene" + run, "BM_SystemStepEmpty" + run}});
}
