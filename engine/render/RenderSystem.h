#pragma once
// The world's rendering service. Render components join it while enabled on an active object.
// Each frame it samples animations after the updates, simulates particles after the late
// updates, and in the draw stage gathers cameras, lights, mesh renderers, particle systems,
// lens flares, the global settings and the quality level into a draw list for its backend.

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Animation;

class RenderSystem final : public Subsystem {
public:
    explicit RenderSystem(World& world);
    ~RenderSystem() override;
    static RenderSystem& Of(World& world) { return world.GetSubsystem<RenderSystem>(); }

    // The null backend until another is set.
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    const DrawList& drawList() const { return list_; }  // the latest frame's

    int Order() const override { return 100; }  // after gameplay services
    void AfterUpdate(World& world) override;
    void AfterLateUpdate(World& world) override;
    void Render(World& world) override;

    // Membership, kept in joining order so every run gathers in the same order.
    template <class C>
    void Track(C* c) {
        auto& v = ListOf(c);
        if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
    }
    template <class C>
    void Remove(C* c) {
        auto& v = ListOf(c);
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
    // Particle systems that something else draws: the interface draws those inside a canvas,
    // over the scene. They are still simulated here, but left out of the scene's draw list.
    using ParticleTest = bool (*)(const ParticleSystem&);
    void SetDrawnElsewhere(ParticleTest test) { drawnElsewhere_ = test; }

    // For OnDisabled: never makes the service (the world may be tearing down).
    template <class C>
    static void Untrack(World& world, C* c) {
        if (auto* rs = world.FindSubsystem<RenderSystem>()) rs->Remove(c);
    }

private:
    std::vector<Camera*>& ListOf(Camera*) { return cameras_; }
    std::vector<Light*>& ListOf(Light*) { return lights_; }
    std::vector<MeshRenderer*>& ListOf(MeshRenderer*) { return meshes_; }
    std::vector<ParticleSystem*>& ListOf(ParticleSystem*) { return particles_; }
    std::vector<LensFlare*>& ListOf(LensFlare*) { return flares_; }
    std::vector<Animation*>& ListOf(Animation*) { return animations_; }

    World& world_;
    std::unique_ptr<RenderBackend> backend_;
    DrawList list_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<ParticleSystem*> particles_;
    std::vector<LensFlare*> flares_;
    std::vector<Animation*> animations_;
    ParticleTest drawnElsewhere_ = nullptr;
};

}  // namespace engine
