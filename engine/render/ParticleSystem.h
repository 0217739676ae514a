#pragma once
// A particle emitter, simulated on game time (it stands still at time scale 0) after all late
// updates. Stop ends emission; the system counts as playing until its last particle has died.
// Random numbers come from its own generator, seeded at each Play, so runs repeat exactly.

#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

enum class ParticleShape { Point, Sphere, Cone, Box, MeshRenderer };
enum class SimulationSpace { Local, World };

// Live particles, one entry per particle in each array, in the system's simulation space.
struct ParticleData {
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<float> remainingLifetimes;
    std::vector<float> startLifetimes;
    std::vector<float> sizes;
    std::vector<Colour> colours;
    // A box around the live particles' positions, their largest size and speed: never smaller
    // than the particles, wider after deaths until the next step that moves any (a system whose
    // particles all stand still keeps its box). Lets a view skip a whole system.
    Vec3 boundsMin{std::numeric_limits<float>::infinity()};
    Vec3 boundsMax{-std::numeric_limits<float>::infinity()};
    float maxSize = 0;
    float maxSpeed = 0;

    std::size_t size() const { return positions.size(); }
    void Clear();
    void Remove(std::size_t i);  // swaps the last particle into i
    void ResetBounds();
    void Include(std::size_t i);  // widens the bounds to hold particle i
};

class ParticleSystem final : public Component {
public:
    STARLANE_COMPONENT(ParticleSystem);

    // Main settings.
    float duration = 5;  // seconds of emission per cycle
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Colour startColour{1, 1, 1, 1};
    float gravityModifier = 0;  // multiples of 9.81 downwards, in world space
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    std::uint32_t randomSeed = 0;  // 0: a fresh seed from engine::Random at each Play
    // Emission.
    float rateOverTime = 10;  // particles per second
    // Shape: where particles are born and which way they go.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;                        // sphere, cone base
    float shapeAngle = 25;                        // cone, degrees off the axis at the rim
    Vec3 shapeBoxSize{1, 1, 1};                   // box
    Ref<engine::MeshRenderer> shapeMeshRenderer;  // born on its mesh's triangles, where it is drawn

    void Play();  // from the start, unless already emitting
    void Stop();  // emission ends; live particles play out
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    float time() const { return time_; }  // playback time within the current cycle
    std::size_t particleCount() const { return particles_.size(); }
    const ParticleData& particles() const { return particles_; }

    void SetEmissionRate(float perSecond) { rateOverTime = perSecond; }
    void SetShapeMeshRenderer(engine::MeshRenderer* r);

    // Advances by dt seconds of game time; the render system calls it once a frame.
    void Simulate(float dt);

    static void Describe(ComponentType<ParticleSystem>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Birth {
        Vec3 position;   // in simulation space
        Vec3 direction;  // unit, in simulation space
        bool ok = false;
    };
    float Random01();
    Vec3 RandomInUnitSphere();
    Birth SampleShape();
    bool SampleMesh(Vec3& worldPos, Vec3& worldNormal);
    void Spawn(float age);
    void SimulateMoving(float dt, const Vec3& gravity);  // a step of particles that may move
    void SpawnDue(float dt);                             // the births of a step of dt

    ParticleData particles_;
    std::mt19937 rng_;
    float time_ = 0;
    float emitCarry_ = 0;  // fractional particles owed by the emission rate
    bool playing_ = false;
    bool emitting_ = false;
    // Cumulative triangle areas of a shape mesh, made again when the mesh changes; emitters on
    // one mesh share one table.
    struct AreaTable {
        const Mesh* mesh = nullptr;
        std::weak_ptr<const Mesh> owner;  // expired: the mesh is gone, whatever now lives there
        std::uint64_t version = 0;
        std::vector<std::uint32_t> triangles;  // the triangles taken; empty when all are
        std::vector<float> cumulative;
    };
    static std::shared_ptr<const AreaTable> AreaTableFor(const std::shared_ptr<const Mesh>& mesh);
    std::shared_ptr<const AreaTable> area_;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::ParticleShape, "Point", "Sphere", "Cone", "Box", "MeshRenderer");
STARLANE_ENUM_NAMES(engine::SimulationSpace, "Local", "World");
