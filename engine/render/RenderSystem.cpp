/*
 * Keeps lists of the joined render components and turns them into one draw list a frame, which
 * Render hands to the backend. The component lists hold plain pointers, so a component has to
 * leave through Remove or Untrack before it is destroyed. The draw list also points at meshes,
 * materials and particle arrays instead of copying them, so it describes the world only as it was
 * when gathered.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Object.h"
#include "engine/render/Animation.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void DrawList::Clear() {
    cameras.clear();
    lights.clear();
    meshes.clear();
    particles.clear();
    flares.clear();
}

RenderSystem::RenderSystem(World& world) : world_(world), backend_(std::make_unique<NullRenderBackend>()) {}
RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // A null argument brings back the null backend, so backend_ is never null and Render calls it
    // unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderSystem::AfterUpdate(World& world) {
    float dt = world.time().deltaTime;
    // A copy: a clip's pose may switch objects on or off, which changes membership.
    auto animations = animations_;
    // The copy can name an animation that has left since the loop began, so each pointer is looked
    // up in the live list before it is used. One that joins during the loop is first sampled next
    // frame.
    for (Animation* a : animations)
        if (std::find(animations_.begin(), animations_.end(), a) != animations_.end())
            world.RunGuarded(a, "Animation", [a, dt] { a->Sample(dt); });
}

void RenderSystem::AfterLateUpdate(World& world) {
    float dt = world.time().deltaTime;
    for (ParticleSystem* p : particles_) world.RunGuarded(p, "ParticleSystem", [p, dt] { p->Simulate(dt); });
}

void RenderSystem::Render(World& world) {
    // The mesh items are refilled in place, so each keeps its material list's storage.
    std::vector<MeshItem> meshItems = std::move(list_.meshes);
    // Runs after the mesh items were moved out; clearing them here would free the storage they are
    // meant to keep.
    list_.Clear();
    list_.frame = world.time().frameCount;
    list_.settings = RenderSettings::Of(world).values();
    list_.quality = QualitySettings::current();

    for (Camera* c : cameras_) {
        const Object& o = c->object();
        list_.cameras.push_back({c, o.position(), o.rotation(), c->ViewMatrix(), c->fieldOfView,
                                 c->nearClipPlane, c->farClipPlane, c->backgroundColour, c->clearFlags});
    }
    // Lower depth comes first, and the stable sort leaves cameras of equal depth in joining order.
    std::stable_sort(
        list_.cameras.begin(), list_.cameras.end(),
        [](const CameraItem& a, const CameraItem& b) { return a.camera->depth < b.camera->depth; });

    for (Light* l : lights_) {
        const Object& o = l->object();
        list_.lights.push_back(
            {l, l->lightType, o.position(), o.forward(), l->colour, l->intensity, l->range, l->spotAngle});
    }

    std::size_t drawn = 0;
    for (MeshRenderer* r : meshes_) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->vertices.empty()) continue;
        // Grows only when last frame's items run out. With 5 old items and 3 meshes to draw, the
        // first 3 are refilled and the resize below drops the other 2.
        if (drawn == meshItems.size()) meshItems.emplace_back();
        MeshItem& item = meshItems[drawn++];
        item.renderer = r;
        item.mesh = mesh;
        item.localToWorld = r->object().localToWorld();
        item.layer = r->object().layer();
        item.materials.clear();
        for (int i = 0; i < mesh->subMeshCount(); ++i) item.materials.push_back(r->MaterialFor(i));
    }
    meshItems.resize(drawn);
    list_.meshes = std::move(meshItems);

    for (ParticleSystem* p : particles_) {
        if (p->particleCount() == 0 || (drawnElsewhere_ && drawnElsewhere_(*p))) continue;
        // A system without a ParticleRenderer is still drawn, with the fallback values below; one
        // whose renderer is disabled is not.
        auto* pr = p->object().GetComponent<ParticleRenderer>();
        if (pr && !pr->enabled()) continue;
        ParticleItem item{p,
                          &p->particles(),
                          p->simulationSpace == SimulationSpace::Local ? p->object().localToWorld() : Mat4(1),
                          pr ? pr->renderMode : ParticleRenderMode::Billboard,
                          pr ? pr->lengthScale : 2.0f,
                          pr ? pr->velocityScale : 0.0f,
                          pr ? pr->material.get() : nullptr};
        list_.particles.push_back(item);
    }

    for (LensFlare* f : flares_)
        list_.flares.push_back({f, f->object().position(), f->brightness, f->colour});

    backend_->Draw(list_);
}

}  // namespace engine
