#include "game/presentation/ambient/Halo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <sstream>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void Halo::Describe(engine::ComponentType<Halo>& t) {
    t.field("material", &Halo::material)
        .field("radius", &Halo::radius)
        .field("innerRadius", &Halo::innerRadius)
        .field("innerLevel", &Halo::innerLevel)
        .field("peakRadius", &Halo::peakRadius)
        .field("outerRadius", &Halo::outerRadius)
        .field("segments", &Halo::segments);
}

void Halo::BuildMesh(float innerRadius, float innerLevel, float peakRadius, float outerRadius, int segments,
                     engine::Mesh& mesh) {
    mesh.Clear();
    const int n = std::max(3, segments);
    const float radii[3] = {innerRadius, peakRadius, outerRadius}, levels[3] = {innerLevel, 1, 0};
    std::vector<std::uint32_t> triangles;
    for (int i = 0; i <= n; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        for (int r = 0; r < 3; ++r) {
            mesh.vertices.push_back(engine::Vec3{std::cos(a), std::sin(a), 0} * radii[r]);
            mesh.normals.push_back(engine::vec3::back);
            mesh.uv.push_back({static_cast<float>(i) / static_cast<float>(n), static_cast<float>(r) * 0.5f});
            mesh.colours.push_back({levels[r], levels[r], levels[r], 1});
        }
        if (i == 0) continue;
        auto b = static_cast<std::uint32_t>(3 * i);
        for (std::uint32_t r = 0; r < 2; ++r) {
            // Facing -z, as the library's quad does.
            std::uint32_t p0 = b - 3 + r, p1 = b - 2 + r, c0 = b + r, c1 = b + 1 + r;
            // A glow from the very centre is a fan there: the band's other half has no area, and
            // the renderer's one thread would still set up each of its triangles.
            if (r == 0 && innerRadius <= 0) {
                for (std::uint32_t k : {p0, c1, p1}) triangles.push_back(k);
                continue;
            }
            for (std::uint32_t k : {p0, c0, c1, p0, c1, p1}) triangles.push_back(k);
        }
    }
    mesh.SetTriangles(triangles, 0);
    mesh.RecalculateBounds();
}

// Follows the tangent lines from the eye to the ball: distance 5 and radius 3 give 2 / sqrt(16) =
// 0.5. The 0.1% margin keeps the root clear of zero.
float Halo::OutlineScale(float distance, float radius) {
    if (radius <= 0 || distance <= radius * 1.001f) return 0;
    return (distance - radius) / std::sqrt(distance * distance - radius * radius);
}

void Halo::OnStarted() {
    if (!object().parent())
        throw engine::AuthoringError("Halo on '" + object().path() +
                                     "' must sit on a child of the body it rings");
    // Halos of one look share one mesh, so the renderer draws a row of pickups' halos at once.
    std::ostringstream name;
    name << "Halo " << innerRadius << ' ' << innerLevel << ' ' << peakRadius << ' ' << outerRadius << ' '
         << segments;
    engine::MeshPtr mesh = engine::MeshLibrary::Get().Find(name.str());
    if (!mesh) {
        mesh = std::make_shared<engine::Mesh>();
        mesh->name = name.str();
        BuildMesh(innerRadius, innerLevel, peakRadius, outerRadius, segments, *mesh);
        // A few pixels across (a far pickup's), a half or a third of the segments make the same soft
        // spot.
        int fewest = segments;
        for (auto [divide, belowPixels] : {std::pair{2, 24.0f}, {3, 10.0f}}) {
            if (segments / divide < 6) break;
            fewest = segments / divide;
            auto coarse = std::make_shared<engine::Mesh>();
            BuildMesh(innerRadius, innerLevel, peakRadius, outerRadius, fewest, *coarse);
            mesh->details.push_back({coarse, belowPixels});
        }
        // A few pixels across, a square as large as the polygon it follows.
        if (fewest > 4) {
            auto area = [](int n) {
                return static_cast<float>(n) * std::sin(2 * engine::kPi / static_cast<float>(n));
            };
            const float k = std::sqrt(area(fewest) / area(4));
            auto square = std::make_shared<engine::Mesh>();
            BuildMesh(innerRadius * k, innerLevel, peakRadius * k, outerRadius * k, 4, *square);
            mesh->details.push_back({square, 4});
        }
        engine::MeshLibrary::Get().Add(mesh->name, mesh);
    }
    auto* filter = object().GetComponent<engine::MeshFilter>();
    if (!filter) filter = object().AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(mesh);
    // A renderer set up beside it keeps its own material (a pulse may already be working on it).
    auto* renderer = object().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->sharedMaterial()) {
        NeedReferences({{material, "material"}});
        if (!renderer) renderer = object().AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(material);
    }
    OnLateUpdate();
}

engine::Camera* Halo::FindCamera() {
    engine::Camera* c = camera_.get();
    if (c && c->isActiveAndEnabled()) return c;
    // Looking costs a walk over the scene: not every frame while there is no camera.
    long frame = world().time().frameCount;
    if (frame < nextLook_) return nullptr;
    c = world().FindComponent<engine::Camera>();
    camera_.Reset(c);
    // A miss at frame 100 puts the next search at frame 130; a hit clears the wait, so losing that
    // camera later leads to an immediate search.
    nextLook_ = c ? 0 : frame + 30;
    return c;
}

void Halo::OnLateUpdate() {
    engine::Camera* camera = FindCamera();
    if (!camera) return;
    engine::Object& body = *object().parent();
    const engine::Vec3 centre = body.position(), eye = camera->object().position();
    const engine::Vec3 scale = body.lossyScale();
    const float r = radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const engine::Vec3 towards = eye - centre;
    const float d = engine::Magnitude(towards);
    const float k = OutlineScale(d, r);
    // Also guards the division below, since a positive k means d is above zero.
    if (k <= 0) return;
    const engine::Vec3 dir = towards / d;
    object().SetPositionAndRotation(centre + dir * r, engine::LookRotation(-dir, engine::vec3::up));
    // The parent's scale multiplies this, so radius is used and not r: at body scale 3, radius 1
    // and distance 5, s is 0.5 and the ring's world scale 1.5.
    const float s = k * radius;
    object().SetLocalScale({s, s, s});
}

}  // namespace game
