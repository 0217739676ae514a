/*
 * Builds a ring mesh once, when the component starts, and hangs it on the object's own MeshFilter
 * and MeshRenderer, adding either if it is absent. After that the only work per frame is setting
 * the object's rotation to the tilt again. So a later change to tilt shows at the next late
 * update, while radius, angles and segments are read at the start alone.
 */
#include "game/presentation/camera/SkyBand.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void SkyBand::Describe(engine::ComponentType<SkyBand>& t) {
    t.field("material", &SkyBand::material)
        .field("radius", &SkyBand::radius)
        .field("lowAngle", &SkyBand::lowAngle)
        .field("highAngle", &SkyBand::highAngle)
        .field("tilt", &SkyBand::tilt)
        .field("segments", &SkyBand::segments);
}

void SkyBand::BuildMesh(float radius, float lowAngle, float highAngle, int segments, engine::Mesh& mesh) {
    mesh.Clear();
    // Fewer than three columns would enclose no ring, so a smaller or negative setting becomes 3.
    const int n = std::max(3, segments);
    const float lo = lowAngle * engine::kDeg2Rad, hi = highAngle * engine::kDeg2Rad;
    std::vector<std::uint32_t> triangles;
    // Runs to n inclusive: the last column repeats the first one's position but with u at 1, so
    // the texture does not run backwards across the seam. 48 segments give 49 columns and 98
    // vertices.
    for (int i = 0; i <= n; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        for (float e : {lo, hi}) {
            engine::Vec3 p{std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
            mesh.vertices.push_back(p * radius);
            mesh.normals.push_back(-p);
            mesh.uv.push_back({static_cast<float>(i) / static_cast<float>(n), e == lo ? 0.0f : 1.0f});
        }
        if (i > 0) {
            // Vertices go in low, high pairs, so b and b + 1 are this column's and b - 2 and b - 1
            // the previous one's.
            auto b = static_cast<std::uint32_t>(2 * i);
            // Both windings: the band shows from inside whichever way the tilt turns it.
            for (std::uint32_t k : {b - 2, b - 1, b, b, b - 1, b + 1, b - 2, b, b - 1, b, b + 1, b - 1})
                triangles.push_back(k);
        }
    }
    mesh.SetTriangles(triangles, 0);
    mesh.RecalculateBounds();
}

void SkyBand::OnStarted() {
    NeedReferences({{material, "material"}});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Sky Band";
    BuildMesh(radius, lowAngle, highAngle, segments, *mesh);
    auto* filter = object().GetComponent<engine::MeshFilter>();
    if (!filter) filter = object().AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    auto* renderer = object().GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = object().AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    OnLateUpdate();
}

void SkyBand::OnLateUpdate() { object().SetRotation(engine::Euler(tilt)); }

}  // namespace game
