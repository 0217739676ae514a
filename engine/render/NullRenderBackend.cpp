/*
 * Tallies each draw list into fresh counts, which replace the last frame's and are added to the
 * running totals, and copies the list's settings and quality so they can be read after the list is
 * gone.
 */
#include "engine/render/NullRenderBackend.h"

#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void NullRenderBackend::Draw(const DrawList& list) {
    Counts c;
    c.cameras = list.cameras.size();
    c.lights = list.lights.size();
    c.meshes = list.meshes.size();
    // Counts a sub-mesh only if it has both a non-null material and triangles; extra materials or
    // extra sub-meshes add nothing.
    for (auto& m : list.meshes)
        for (int i = 0; i < m.mesh->subMeshCount() && i < static_cast<int>(m.materials.size()); ++i)
            if (m.materials[static_cast<std::size_t>(i)] && !m.mesh->GetTriangles(i).empty())
                ++c.subMeshDraws;
    c.particleSystems = list.particles.size();
    for (auto& p : list.particles) c.particles += p.particles->size();
    c.flares = list.flares.size();

    ++frames_;
    last_ = c;
    total_.cameras += c.cameras;
    total_.lights += c.lights;
    total_.meshes += c.meshes;
    total_.subMeshDraws += c.subMeshDraws;
    total_.particleSystems += c.particleSystems;
    total_.particles += c.particles;
    total_.flares += c.flares;
    settings_ = list.settings;
    quality_ = list.quality;
}

}  // namespace engine
