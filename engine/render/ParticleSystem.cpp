/*
 * Steps particles held in parallel arrays and feeds them from a timed emitter. Each Simulate first
 * ages and moves what is alive, then SpawnDue works out the births owed for the step, and Spawn
 * asks SampleShape for a place and direction for each. The arrays must keep equal lengths, since
 * one index names the same particle in all of them. The emitting flag governs timed births, while
 * the playing flag outlasts it until the last particle is gone. Random draws come from one
 * generator, so their order is part of what makes a seeded run repeat.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void ParticleData::Clear() {
    positions.clear();
    velocities.clear();
    remainingLifetimes.clear();
    startLifetimes.clear();
    sizes.clear();
    colours.clear();
    ResetBounds();
}

// The box starts inside out, so the first Include collapses it to that particle's position without
// a special case for an empty set.
void ParticleData::ResetBounds() {
    boundsMin = Vec3(std::numeric_limits<float>::infinity());
    boundsMax = Vec3(-std::numeric_limits<float>::infinity());
    maxSize = 0;
    maxSpeed = 0;
}

void ParticleData::Include(std::size_t i) {
    boundsMin = glm::min(boundsMin, positions[i]);
    boundsMax = glm::max(boundsMax, positions[i]);
    maxSize = std::max(maxSize, std::abs(sizes[i]));
    maxSpeed = std::max(maxSpeed, glm::length(velocities[i]));
}

// Order is not kept, and the bounds are left as they were, since narrowing them would need a pass
// over all particles. When i is the last entry it is copied onto itself and popped.
void ParticleData::Remove(std::size_t i) {
    auto drop = [i](auto& v) {
        v[i] = v.back();
        v.pop_back();
    };
    drop(positions);
    drop(velocities);
    drop(remainingLifetimes);
    drop(startLifetimes);
    drop(sizes);
    drop(colours);
}

void ParticleSystem::Describe(ComponentType<ParticleSystem>& t) {
    using P = ParticleSystem;
    t.field("duration", &P::duration)
        .field("looping", &P::looping)
        .field("playOnAwake", &P::playOnAwake)
        .field("startLifetime", &P::startLifetime)
        .field("startSpeed", &P::startSpeed)
        .field("startSize", &P::startSize)
        .field("startColour", &P::startColour)
        .field("gravityModifier", &P::gravityModifier)
        .field("simulationSpace", &P::simulationSpace)
        .field("maxParticles", &P::maxParticles)
        .field("randomSeed", &P::randomSeed)
        .field("rateOverTime", &P::rateOverTime)
        .field("shape", &P::shape)
        .field("shapeRadius", &P::shapeRadius)
        .field("shapeAngle", &P::shapeAngle)
        .field("shapeBoxSize", &P::shapeBoxSize)
        .field("shapeMeshRenderer", &P::shapeMeshRenderer)
        .method("Play", &P::Play)
        .method("Stop", &P::Stop)
        .method("Clear", &P::Clear);
}

// Disabling keeps the particles and both flags, so a system that was still playing resumes where
// it stood instead of starting again.
void ParticleSystem::OnEnabled() {
    RenderSystem::Of(world()).Track(this);
    if (playOnAwake && !playing_) Play();
}

void ParticleSystem::OnDisabled() { RenderSystem::Untrack(world(), this); }

// After a Stop, this restarts the clock and the generator even if old particles are still alive;
// those stay and play out beside the new ones. The carry is dropped so that a repeated seed gives
// births at the same moments.
void ParticleSystem::Play() {
    if (emitting_) return;
    rng_.seed(randomSeed != 0 ? randomSeed : Random::Next());
    time_ = 0;
    emitCarry_ = 0;
    playing_ = emitting_ = true;
}

void ParticleSystem::Stop() { emitting_ = false; }

// While emission runs the system keeps playing with no particles, as more are due.
void ParticleSystem::Clear() {
    particles_.Clear();
    if (!emitting_) playing_ = false;
}

// Works whether or not the system is playing, and leaves clock, carry and flags alone. The
// particles are born at age 0 and still count against maxParticles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn(0);
}

void ParticleSystem::SetShapeMeshRenderer(engine::MeshRenderer* r) {
    shape = ParticleShape::MeshRenderer;
    shapeMeshRenderer.Reset(r);
}

// Births come last because Spawn already advances a newborn by its age within the step; spawning
// first would move it twice.
void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;  // paused
    Vec3 gravity{0, -9.81f * gravityModifier, 0};
    if (simulationSpace == SimulationSpace::Local) gravity = object().InverseTransformDirection(gravity);
    // maxSpeed is never below the fastest live particle, so zero proves that none moves. Gravity
    // has to be zero too, or it would set them going.
    if (gravity == Vec3(0) && particles_.maxSpeed == 0) {
        // Particles that stand still (a course's lines of light, tens of thousands) only age:
        // their places stay, so the box they had still holds them.
        for (std::size_t i = particles_.size(); i-- > 0;) {
            particles_.remainingLifetimes[i] -= dt;
            if (particles_.remainingLifetimes[i] <= 0) particles_.Remove(i);
        }
    } else {
        SimulateMoving(dt, gravity);
    }
    SpawnDue(dt);
}

// Walks from the back so that Remove brings in an entry already stepped: with three particles,
// removing 1 moves old 2 there, and the walk goes on to 0. With no survivors the bounds end inside
// out, as ResetBounds leaves them.
void ParticleSystem::SimulateMoving(float dt, const Vec3& gravity) {
    // The bounds are gathered in the same pass, in registers; spawns widen them.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Vec3 lo{kInf}, hi{-kInf};
    float size = 0, speed2 = 0;
    for (std::size_t i = particles_.size(); i-- > 0;) {
        particles_.remainingLifetimes[i] -= dt;
        if (particles_.remainingLifetimes[i] <= 0) {
            particles_.Remove(i);  // the one swapped in has had its step
            continue;
        }
        Vec3& v = particles_.velocities[i];
        // Velocity changes before position, so this step's gravity already counts in the move:
        // from rest at -9.81 with dt 0.1, v becomes -0.981 and p shifts by -0.0981.
        v += gravity * dt;
        Vec3& p = particles_.positions[i];
        p += v * dt;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        size = std::max(size, std::abs(particles_.sizes[i]));
        // Squared speeds are compared so that one square root after the loop is enough.
        speed2 = std::max(speed2, glm::dot(v, v));
    }
    particles_.boundsMin = lo;
    particles_.boundsMax = hi;
    particles_.maxSize = size;
    particles_.maxSpeed = std::sqrt(speed2);
}

// At rate 10, dt 0.25 and no carry, 2.5 particles are owed: two are born at 0.1 and 0.2, with ages
// 0.15 and 0.05, and 0.5 is carried. The next step's first birth then falls at (1 - 0.5) / 10 =
// 0.05, keeping the spacing of 0.1 across frames.
void ParticleSystem::SpawnDue(float dt) {
    if (emitting_) {
        // The part of this frame inside the emission window, then births spread over it.
        float window = dt;
        // A single cycle of 5 seconds standing at 4.9 gets a window of 0.1 from a step of 0.25, so
        // a long frame yields no extra births.
        if (!looping && time_ + dt >= duration) window = std::max(0.0f, duration - time_);
        float owed = emitCarry_ + std::max(0.0f, rateOverTime) * window;
        int births = static_cast<int>(std::floor(owed));
        for (int k = 0; k < births; ++k) {
            // The carry stays below 1, so a rate of zero or less gives no births and this division
            // is not reached.
            float bornAt = (static_cast<float>(k + 1) - emitCarry_) / rateOverTime;  // from frame start
            Spawn(std::max(0.0f, dt - bornAt));
        }
        emitCarry_ = owed - static_cast<float>(births);
        time_ += dt;
        if (time_ >= duration) {
            // The overshoot is kept: 5.1 in a cycle of 5 becomes 0.1. A duration of zero cannot be
            // wrapped with fmod, so such a system ends after one step even when looping.
            if (looping && duration > 0) {
                time_ = std::fmod(time_, duration);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (!emitting_ && particles_.size() == 0) playing_ = false;
}

// Keeps the top 24 of 32 bits, which a float holds exactly, so the result lies in [0, 1) and
// cannot round up to 1.
float ParticleSystem::Random01() { return static_cast<float>(rng_() >> 8) * (1.0f / 16777216.0f); }

Vec3 ParticleSystem::RandomInUnitSphere() {
    for (;;) {
        // Points of the cube outside the sphere are thrown away, which keeps the density even;
        // about half the tries succeed. The braces fix the order of the three draws, which the
        // repeatable sequence relies on.
        Vec3 p{Random01() * 2 - 1, Random01() * 2 - 1, Random01() * 2 - 1};
        if (Dot(p, p) <= 1) return p;
    }
}

namespace {

// Triangle t of a mesh, counting through its sub-meshes in order; null past the last.
const std::uint32_t* TriangleOf(const Mesh& mesh, std::size_t t) {
    // With sub-meshes of 10 and 5 triangles, t = 12 skips the first and gives triangle 2 of the
    // second.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const std::vector<std::uint32_t>& tris = mesh.GetTriangles(s);
        const std::size_t n = tris.size() / 3;
        if (t < n) return &tris[3 * t];
        t -= n;
    }
    return nullptr;
}

}  // namespace

// The list holds weak references, so a table lives as long as some emitter uses it.
std::shared_ptr<const ParticleSystem::AreaTable> ParticleSystem::AreaTableFor(
    const std::shared_ptr<const Mesh>& mesh) {
    static std::vector<std::weak_ptr<const AreaTable>> live;
    // Expired entries must go first, as the loop below uses the locked pointer without testing it.
    std::erase_if(live, [](const std::weak_ptr<const AreaTable>& w) { return w.expired(); });
    for (const std::weak_ptr<const AreaTable>& w : live)
        if (auto table = w.lock(); table->owner.lock() == mesh && table->version == mesh->version())
            return table;

    auto table = std::make_shared<AreaTable>();
    table->mesh = mesh.get();
    table->owner = mesh;
    table->version = mesh->version();
    std::size_t count = 0;
    for (int s = 0; s < mesh->subMeshCount(); ++s) count += mesh->GetTriangles(s).size() / 3;
    table->cumulative.reserve(count);
    // A track's line has a million triangles: keep the mesh's own indices, and a list of the
    // triangles taken only when some are left out.
    std::vector<std::uint32_t>& taken = table->triangles;
    std::vector<float>& cumulative = table->cumulative;
    bool all = true;
    float total = 0;
    std::size_t t = 0;
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        const std::vector<std::uint32_t>& tris = mesh->GetTriangles(s);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3, ++t) {
            std::uint32_t a = tris[i], b = tris[i + 1], c = tris[i + 2];
            const bool valid = std::max({a, b, c}) < mesh->vertices.size();
            const float area = valid ? 0.5f * Magnitude(Cross(mesh->vertices[b] - mesh->vertices[a],
                                                              mesh->vertices[c] - mesh->vertices[a]))
                                     : 0.0f;
            if (!valid || area <= 0) {
                // Everything before the first triangle left out was taken, so the list starts as
                // 0, 1, 2 and so on. If triangle 2 of four is flat, it ends as 0, 1, 3, in step
                // with the three cumulative areas.
                if (all) {
                    all = false;
                    taken.resize(cumulative.size());
                    for (std::size_t k = 0; k < taken.size(); ++k) taken[k] = static_cast<std::uint32_t>(k);
                }
                continue;
            }
            total += area;
            if (!all) taken.push_back(static_cast<std::uint32_t>(t));
            cumulative.push_back(total);
        }
    }
    live.push_back(table);
    return table;
}

bool ParticleSystem::SampleMesh(Vec3& worldPos, Vec3& worldNormal) {
    engine::MeshRenderer* r = shapeMeshRenderer.get();
    const Mesh* mesh = r ? r->mesh() : nullptr;
    if (!mesh) return false;
    // The address alone is not enough: a new mesh may be allocated where a dead one was, which the
    // expired owner reveals. The filter is needed for its shared pointer, as the renderer hands
    // out a raw one.
    if (!area_ || area_->mesh != mesh || area_->version != mesh->version() || area_->owner.expired()) {
        const MeshFilter* filter = r->object().GetComponent<MeshFilter>();
        if (!filter || filter->mesh.get() != mesh) return false;
        area_ = AreaTableFor(filter->mesh);
    }
    const std::vector<float>& cumulativeArea = area_->cumulative;
    // This also settles the case where every triangle was left out, when an empty triangles list
    // would otherwise read as all taken.
    if (cumulativeArea.empty()) return false;
    // A triangle by area, then a uniform point on it.
    float pick = Random01() * cumulativeArea.back();
    // Finds the first running total above pick. Areas 1 and 3 give totals 1 and 4, so picks below
    // 1 choose the first triangle and the rest the second, a quarter against three quarters.
    auto k = static_cast<std::size_t>(std::upper_bound(cumulativeArea.begin(), cumulativeArea.end(), pick) -
                                      cumulativeArea.begin());
    k = std::min(k, cumulativeArea.size() - 1);
    const std::uint32_t* tri = TriangleOf(*mesh, area_->triangles.empty() ? k : area_->triangles[k]);
    const Vec3& a = mesh->vertices[tri[0]];
    const Vec3& b = mesh->vertices[tri[1]];
    const Vec3& c = mesh->vertices[tri[2]];
    float u = Random01(), v = Random01();
    // Folds the far half of the parallelogram back onto the triangle: (0.8, 0.7) becomes (0.2,
    // 0.3). The spread stays uniform and no draw is wasted.
    if (u + v > 1) u = 1 - u, v = 1 - v;
    Vec3 local = a + (b - a) * u + (c - a) * v;
    Object& holder = r->object();
    worldPos = holder.TransformPoint(local);
    worldNormal = Normalized(holder.TransformDirection(Normalized(Cross(b - a, c - a))));
    return true;
}

ParticleSystem::Birth ParticleSystem::SampleShape() {
    Birth out;
    Vec3 pos = vec3::zero, dir = vec3::forward;
    switch (shape) {
        case ParticleShape::Point:
            break;
        case ParticleShape::Sphere: {
            pos = RandomInUnitSphere() * shapeRadius;
            // A zero vector has no direction to normalise; a shapeRadius of 0 always lands here.
            dir = Magnitude(pos) > 0 ? Normalized(pos) : vec3::forward;
            break;
        }
        case ParticleShape::Cone: {
            // A point on the base disc; the direction leans out with its distance from the axis.
            float r = std::sqrt(Random01()), phi = Random01() * 2 * kPi;
            Vec3 radial{std::cos(phi), std::sin(phi), 0};
            pos = radial * (r * shapeRadius);
            // Uses the share of the radius, not the distance: halfway out at 25 degrees the lean
            // is 12.5, whatever shapeRadius is.
            float lean = r * shapeAngle * kDeg2Rad;
            dir = Normalized(radial * std::sin(lean) + vec3::forward * std::cos(lean));
            break;
        }
        case ParticleShape::Box:
            pos = Vec3{Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f} * shapeBoxSize;
            break;
        case ParticleShape::MeshRenderer: {
            Vec3 wp, wn;
            if (!SampleMesh(wp, wn)) return out;  // no surface, no particle
            // The sample is already in world space, so this case returns before the emitter's
            // transform below could be applied to it.
            if (simulationSpace == SimulationSpace::World) {
                out.position = wp;
                out.direction = wn;
            } else {
                out.position = object().InverseTransformPoint(wp);
                out.direction = Normalized(object().InverseTransformDirection(wn));
            }
            out.ok = true;
            return out;
        }
    }
    if (simulationSpace == SimulationSpace::World) {
        pos = object().TransformPoint(pos);
        dir = object().TransformDirection(dir);
    }
    out.position = pos;
    out.direction = dir;
    out.ok = true;
    return out;
}

void ParticleSystem::Spawn(float age) {
    // A negative limit is raised to 0 before the cast, which would otherwise turn it into a huge
    // one. Births refused here or by age draw no random numbers.
    if (particles_.size() >= static_cast<std::size_t>(std::max(0, maxParticles))) return;
    if (age >= startLifetime) return;
    Birth b = SampleShape();
    if (!b.ok) return;
    Vec3 velocity = b.direction * startSpeed;
    // Moves the newborn along its path for the part of the step it has lived; gravity acts on it
    // from the next step.
    particles_.positions.push_back(b.position + velocity * age);
    particles_.velocities.push_back(velocity);
    particles_.remainingLifetimes.push_back(startLifetime - age);
    particles_.startLifetimes.push_back(startLifetime);
    particles_.sizes.push_back(startSize);
    particles_.colours.push_back(startColour);
    // Reads the new entry from several arrays, so it has to follow all the pushes.
    particles_.Include(particles_.size() - 1);
}

}  // namespace engine
