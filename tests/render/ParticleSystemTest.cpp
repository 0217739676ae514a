/*
 * Plays particle systems inside a real World for a known number of fixed frames, then checks how
 * many particles live and where they are. A test usually takes a stopped, empty system from
 * MakeSystem, sets its rate, lifetime and shape, starts it with Play or Emit, and steps the world
 * with Advance before reading the counts and positions back. Because the frame length is exact and
 * the seed fixed, many expectations are exact numbers rather than ranges. The later tests let
 * particles be born on a mesh and trace them back to its surface.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {
// At rates of 8, 16, 40, 200 and 400 a second a frame owes exactly 1, 2, 5, 25 and 50 particles. A
// step that gave fractions could shift a birth into the next frame and break the exact counts
// below.
constexpr float kDt = 0.125f;  // exact in binary, so emission counts come out exact

// Stop alone would let live particles play out, so Clear follows it. With no start speed,
// particles stay where they were born unless a test adds speed or gravity. Two systems made here
// share seed 7, which the comparisons between A and B rely on.
ParticleSystem* MakeSystem(World& world, const char* name = "Effect") {
    Object* o = world.CreateObject(name);
    auto* p = o->AddComponent<ParticleSystem>();
    p->Stop();  // it played on awake as it joined the world
    p->Clear();
    p->playOnAwake = false;
    p->randomSeed = 7;
    p->startSpeed = 0;
    return p;
}

void Advance(World& world, float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) world.Frame(kDt);
}
}  // namespace

TEST(ParticleSystem, OneShotEmitsForItsDurationAndPlaysUntilTheLastParticleDies) {
    World world;
    ParticleSystem* p = MakeSystem(world);
    p->looping = false;
    p->duration = 1;
    p->startLifetime = 0.5f;
    p->rateOverTime = 16;
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    Advance(world, 0.5f);
    EXPECT_TRUE(p->isEmitting());
    EXPECT_GT(p->particleCount(), 0u);

    // Paused: nothing ages, nothing is born.
    world.SetTimeScale(0);
    // The 16 paused frames cover far more than the duration and the lifetime, so a system that
    // ignored the time scale would be found out here.
    std::size_t before = p->particleCount();
    float t = p->time();
    Advance(world, 2);
    EXPECT_EQ(p->particleCount(), before);
    EXPECT_EQ(p->time(), t);
    world.SetTimeScale(1);

    // Particles born in the last half second are still alive, so the system is playing without
    // emitting.
    Advance(world, 0.5f);  // the duration is over
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());
    EXPECT_GT(p->particleCount(), 0u);
    Advance(world, 0.5f);  // and the last particle has lived its lifetime
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->isPlaying());
}

TEST(ParticleSystem, StopEndsEmissionButLiveParticlesPlayOutAndPlayStartsAgain) {
    World world;
    ParticleSystem* p = MakeSystem(world);
    p->startLifetime = 1;
    p->rateOverTime = 8;
    p->Play();
    Advance(world, 2);
    // 16 have been born in two seconds and the first 8 have died. After Stop the remaining 8 die
    // in birth order, which leaves 4 half a second later.
    EXPECT_EQ(p->particleCount(), 8u);  // one second's worth alive at a time
    p->Stop();
    EXPECT_TRUE(p->isPlaying());
    EXPECT_FALSE(p->isEmitting());
    Advance(world, 0.5f);
    EXPECT_EQ(p->particleCount(), 4u);
    EXPECT_TRUE(p->isPlaying());
    Advance(world, 0.5f);
    EXPECT_EQ(p->particleCount(), 0u);
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isEmitting());
    EXPECT_EQ(p->time(), 0);
}

TEST(ParticleSystem, EmissionRateChangesTakeEffectFromTheNextFrame) {
    World world;
    ParticleSystem* p = MakeSystem(world);
    // Nothing dies during the test, so the count is the total ever born: 8, then 8 + 40 = 48, then
    // still 48 at rate zero.
    p->startLifetime = 100;
    p->duration = 100;
    p->rateOverTime = 8;
    p->Play();
    Advance(world, 1);
    EXPECT_EQ(p->particleCount(), 8u);
    p->SetEmissionRate(40);
    Advance(world, 1);
    EXPECT_EQ(p->particleCount(), 48u);
    p->SetEmissionRate(0);
    Advance(world, 1);
    EXPECT_EQ(p->particleCount(), 48u);
}

TEST(ParticleSystem, PlayOnAwakeStartsWhenItsObjectIsSwitchedOn) {
    World world;
    Object* sparks = world.CreateObject("Sparks");
    sparks->SetActive(false);
    // Added directly rather than through MakeSystem, which would switch playOnAwake off.
    auto* p = sparks->AddComponent<ParticleSystem>();
    EXPECT_FALSE(p->isPlaying());
    sparks->SetActive(true);
    EXPECT_TRUE(p->isPlaying());
}

TEST(ParticleSystem, TheSameSeedGivesTheSameParticles) {
    World world;
    ParticleSystem* a = MakeSystem(world, "A");
    ParticleSystem* b = MakeSystem(world, "B");
    for (ParticleSystem* p : {a, b}) {
        p->shape = ParticleShape::Sphere;
        p->startSpeed = 3;
        p->Play();
    }
    Advance(world, 1);
    // Without this, two empty systems would compare equal and prove nothing.
    ASSERT_GT(a->particleCount(), 0u);
    EXPECT_EQ(a->particles().positions, b->particles().positions);
    EXPECT_EQ(a->particles().velocities, b->particles().velocities);
}

// Particles born at rest with no gravity stay exactly where they were born; under gravity, or
// born moving, they move. Either way the system's box holds every one, and each dies at the end
// of its lifetime.
TEST(ParticleSystem, ParticlesAtRestStayPutAndMovingOnesMoveInsideTheBox) {
    struct Case {
        const char* name;
        float speed, gravity;
        SimulationSpace space;
        bool moves;
    };
    // The last column is the expected result: true where speed or gravity is not zero.
    const Case cases[] = {{"at rest", 0, 0, SimulationSpace::World, false},
                          {"at rest, local", 0, 0, SimulationSpace::Local, false},
                          {"falling", 0, 1, SimulationSpace::World, true},
                          {"falling, local", 0, 1, SimulationSpace::Local, true},
                          {"moving", 2, 0, SimulationSpace::World, true}};
    for (const Case& c : cases) {
        World world;
        ParticleSystem* p = MakeSystem(world);
        p->object().SetPosition({3, 4, 5});
        p->shape = ParticleShape::Sphere;
        p->shapeRadius = 2;
        p->startSpeed = c.speed;
        p->gravityModifier = c.gravity;
        p->simulationSpace = c.space;
        p->startLifetime = 2;
        // Emit gives birth to all 20 at once without Play, so they share one age and die together.
        p->Emit(20);
        // This must be a copy: a reference would follow the live positions and compare them with
        // themselves.
        const std::vector<Vec3> born = p->particles().positions;
        Advance(world, 1);
        const ParticleData& d = p->particles();
        ASSERT_EQ(d.size(), 20u) << c.name;
        for (std::size_t i = 0; i < d.size(); ++i) {
            // The comparison is exact, so even a rounding error that nudged a resting particle
            // would fail.
            EXPECT_EQ(d.positions[i] != born[i], c.moves) << c.name << ", particle " << i;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(d.positions[i], d.boundsMin)) &&
                        glm::all(glm::lessThanEqual(d.positions[i], d.boundsMax)))
                << c.name << ", particle " << i;
        }
        // This brings the age to exactly the 2 second lifetime, at which a particle must already
        // be gone.
        Advance(world, 1);
        EXPECT_EQ(p->particleCount(), 0u) << c.name;
    }
}

// The track line: particles born along a mesh that is placed, turned and scaled in the world,
// whose renderer is switched off, by an emitter placed somewhere else.
struct MeshShapeCase {
    const char* mesh;
    SimulationSpace space;
};

class MeshShape : public ::testing::TestWithParam<MeshShapeCase> {};

TEST_P(MeshShape, EveryParticleIsBornOnTheMeshSurfaceInWorldSpace) {
    World world;
    Object* holder = world.CreateObject("Particle Mesh");
    // The turn and the uneven scale make a transform that is skipped or applied in the wrong order
    // push particles off the surface. The emitter gets a different place and turn below, so that
    // its own transform cannot pass for the mesh's.
    holder->SetPosition({10, 5, -3});
    holder->SetRotation(Euler(20, 90, 0));
    holder->SetLocalScale({2, 3, 4});
    holder->AddComponent<MeshFilter>()->mesh = MeshLibrary::Get().Find(GetParam().mesh);
    auto* renderer = holder->AddComponent<MeshRenderer>();
    renderer->SetEnabled(false);

    ParticleSystem* p = MakeSystem(world);
    p->object().SetPosition({-4, 1, 2});
    p->object().SetRotation(Euler(0, 0, 45));
    p->simulationSpace = GetParam().space;
    p->startLifetime = 100;
    p->rateOverTime = 200;
    p->SetShapeMeshRenderer(renderer);
    p->Play();
    Advance(world, 1);
    ASSERT_EQ(p->particleCount(), 200u);

    const Mesh& mesh = *MeshLibrary::Get().Find(GetParam().mesh);
    Vec3 half = mesh.bounds().extents();
    for (const Vec3& pos : p->particles().positions) {
        // Local positions are relative to the emitter, so they go through its transform first;
        // from world space both cases then return to the mesh's own space.
        Vec3 world = GetParam().space == SimulationSpace::World ? pos : p->object().TransformPoint(pos);
        Vec3 local = holder->InverseTransformPoint(world);
        // Inside the bounds, and on one of the faces.
        float onFace = 1e9f;
        // Each coordinate must lie within the half size, and the smallest gap to a face must be
        // about zero. With a half size of 0.5, a local x of -0.5 has a gap of 0.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(std::abs(local[axis]), half[axis] + 1e-4f) << ToString(local);
            onFace = std::min(onFace, std::abs(std::abs(local[axis]) - half[axis]));
        }
        EXPECT_LT(onFace, 1e-4f) << ToString(local);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MeshShape,
                         ::testing::Values(MeshShapeCase{"Cube", SimulationSpace::World},
                                           MeshShapeCase{"Cube", SimulationSpace::Local},
                                           MeshShapeCase{"Quad", SimulationSpace::World}),
                         [](const auto& info) {
                             return std::string(info.param.mesh) +
                                    (info.param.space == SimulationSpace::World ? "World" : "Local");
                         });

TEST(ParticleSystem, AMeshShapeSkipsFlatAndBrokenTrianglesInEverySubMesh) {
    // Two unit triangles, one a sub-mesh, each after a triangle that cannot be born on: one
    // with no area, one naming a vertex the mesh lacks. Born on both, on nothing else, by area.
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 10}, {2, 0, 10}, {0, 2, 10}};
    // The triangle 0, 1, 1 has no area. In the next sub-mesh index 9 is past the six vertices.
    mesh->SetTriangles({0, 1, 1, 0, 1, 2}, 0);
    mesh->SetTriangles({3, 4, 9, 3, 4, 5}, 1);
    World world;
    Object* holder = world.CreateObject("Particle Mesh");
    holder->AddComponent<MeshFilter>()->mesh = mesh;
    auto* renderer = holder->AddComponent<MeshRenderer>();
    renderer->SetEnabled(false);

    ParticleSystem* p = MakeSystem(world);
    p->simulationSpace = SimulationSpace::World;
    p->startLifetime = 100;
    p->rateOverTime = 400;
    p->maxParticles = 10000;
    p->SetShapeMeshRenderer(renderer);
    p->Play();
    Advance(world, 1);
    ASSERT_EQ(p->particleCount(), 400u);
    int near = 0, far = 0;
    for (const Vec3& pos : p->particles().positions) {
        const bool first = std::abs(pos.z) < 1e-5f;
        const float size = first ? 1 : 2;
        EXPECT_TRUE(first || std::abs(pos.z - 10) < 1e-5f) << ToString(pos);
        EXPECT_TRUE(pos.x >= -1e-5f && pos.y >= -1e-5f && pos.x + pos.y <= size + 1e-4f) << ToString(pos);
        ++(first ? near : far);
    }
    // The second triangle has four times the area.
    EXPECT_GT(near, 40);
    // By area about 80 of the 400 should be near and 320 far. The two limits together accept 41 to
    // 103 near, which leaves room for chance.
    EXPECT_GT(far, 4 * near - 120);
}

TEST(ParticleSystem, EmittersOnOneMeshAgreeAndFollowItWhenItIsReplaced) {
    auto square = [](float z, float size) {
        auto m = std::make_shared<Mesh>();
        m->vertices = {{0, 0, z}, {size, 0, z}, {0, size, z}, {size, size, z}};
        m->SetTriangles({0, 1, 2, 2, 1, 3}, 0);
        return m;
    };
    World world;
    Object* holder = world.CreateObject("Particle Mesh");
    auto* filter = holder->AddComponent<MeshFilter>();
    filter->mesh = square(0, 1);
    auto* renderer = holder->AddComponent<MeshRenderer>();
    renderer->SetEnabled(false);
    ParticleSystem* a = MakeSystem(world, "A");
    ParticleSystem* b = MakeSystem(world, "B");
    for (ParticleSystem* p : {a, b}) {
        p->simulationSpace = SimulationSpace::World;
        p->startLifetime = 100;
        p->rateOverTime = 40;
        p->SetShapeMeshRenderer(renderer);
        p->Play();
    }
    Advance(world, 1);
    ASSERT_EQ(a->particleCount(), 40u);
    EXPECT_EQ(a->particles().positions, b->particles().positions);

    // A new mesh, even one freed and made again in the same place, is sampled afresh.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Letting go of the old mesh first allows the new one to take the same address, so a cache
        // that compared only pointers would keep sampling the old shape.
        filter->mesh.reset();
        filter->mesh = square(5.0f + round, 3);
        // Particles live for 100 seconds, so the old ones must be cleared or they would be counted
        // at the old height. Clear does not stop emission, and one second brings 40 new ones.
        for (ParticleSystem* p : {a, b}) p->Clear();
        Advance(world, 1);
        ASSERT_EQ(a->particleCount(), 40u);
        for (const Vec3& pos : a->particles().positions) {
            EXPECT_NEAR(pos.z, 5.0f + round, 1e-5f);
            EXPECT_TRUE(pos.x >= -1e-5f && pos.x <= 3.0001f && pos.y >= -1e-5f && pos.y <= 3.0001f)
                << ToString(pos);
        }
    }
}
