/*
 * Builds a lane's glow as flat strips of quads lying just above the path. On start the component
 * has BuildMesh fill one mesh from the path and its own look settings, then shows it on a new
 * child object. BuildMesh first picks the path points worth keeping, then walks them once per
 * strip, adding a pair of vertices at each and joining it to the pair before. Nothing here
 * rebuilds the mesh, so later changes to the path or the widths do not show.
 */
#include "game/track/TrackGlow.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/path/VertexPath.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

void TrackGlow::Describe(engine::ComponentType<TrackGlow>& t) {
    t.field("pathComponent", &TrackGlow::pathComponent)
        .field("material", &TrackGlow::material)
        .field("stripHalfWidth", &TrackGlow::stripHalfWidth)
        .field("edgeOffset", &TrackGlow::edgeOffset)
        .field("edgeHalfWidth", &TrackGlow::edgeHalfWidth)
        .field("lift", &TrackGlow::lift)
        .field("stripColour", &TrackGlow::stripColour)
        .field("edgeColour", &TrackGlow::edgeColour);
}

void TrackGlow::OnStarted() {
    NeedReferences({{pathComponent, "pathComponent"}, {material, "material"}});
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "Lane Glow";
    BuildMesh(pathComponent->path(), *this, *mesh);
    engine::Object* holder = world().CreateObject("Lane Glow");
    // The vertices are in the path's local frame, so the holder has to share the track's
    // placement.
    holder->SetParent(&object(), false);
    holder->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    holder->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    glow = holder;
}

void TrackGlow::BuildMesh(const engine::VertexPath& path, const TrackGlow& look, engine::Mesh& mesh) {
    using engine::Vec2;
    using engine::Vec3;
    const int n = path.NumPoints();
    mesh.Clear();
    if (n < 2) return;

    // Rings where the path bends (or every 200 units, to keep v precise); the straight points
    // between them add nothing a long quad does not draw.
    std::vector<int> rings{0};
    for (int i = 1; i < n - 1; ++i) {
        // Compared with the last ring kept, not the previous point, so a gentle bend adds up until
        // it counts. The limit is about 0.57 degrees: with points turning 0.3 degrees each, every
        // second one is kept.
        const Vec3& last = path.localTangents[static_cast<std::size_t>(rings.back())];
        bool bent = engine::Dot(last, path.localTangents[static_cast<std::size_t>(i)]) < 0.99995f;
        bool far = path.cumulativeLengths[static_cast<std::size_t>(i)] -
                       path.cumulativeLengths[static_cast<std::size_t>(rings.back())] >
                   200;
        if (bent || far) rings.push_back(i);
    }
    rings.push_back(n - 1);
    if (path.isClosedLoop) rings.push_back(0);

    struct Strip {
        float offset, halfWidth;
        engine::Colour colour;
    };
    const Strip strips[] = {{0, look.stripHalfWidth, look.stripColour},
                            {-look.edgeOffset, look.edgeHalfWidth, look.edgeColour},
                            {look.edgeOffset, look.edgeHalfWidth, look.edgeColour}};
    // Outside XYZ space the path's normals serve as the side direction; in XYZ the side is worked
    // out from the path's up. It is normalised there, so a strip keeps its width on a climb.
    const bool ownFrame = path.space != engine::PathSpace::XYZ;
    std::vector<std::uint32_t> triangles;
    for (const Strip& s : strips) {
        for (std::size_t r = 0; r < rings.size(); ++r) {
            auto i = static_cast<std::size_t>(rings[r]);
            const Vec3& forward = path.localTangents[i];
            Vec3 up = ownFrame ? engine::Cross(forward, path.localNormals[i]) : path.up;
            Vec3 right =
                ownFrame ? path.localNormals[i] : engine::Normalized(engine::Cross(path.up, forward));
            Vec3 centre = path.localPoints[i] + right * s.offset + engine::Normalized(up) * look.lift;
            // A loop's closing ring repeats point 0 but takes the full length as v; with 0 the
            // texture would run backwards through the last quad.
            float v = r + 1 == rings.size() && path.isClosedLoop ? path.length : path.cumulativeLengths[i];
            auto base = static_cast<std::uint32_t>(mesh.vertices.size());
            mesh.vertices.push_back(centre - right * s.halfWidth);
            mesh.vertices.push_back(centre + right * s.halfWidth);
            mesh.uv.push_back(Vec2{0, v});
            mesh.uv.push_back(Vec2{1, v});
            mesh.normals.push_back(up);
            mesh.normals.push_back(up);
            mesh.colours.push_back(s.colour);
            mesh.colours.push_back(s.colour);
            // The first ring of each strip has nothing to join, which also keeps the strips apart.
            // With base 2 the triangles are 0, 2, 1 and 1, 2, 3.
            if (r > 0) {
                // Facing up, wound as the road's top is.
                for (std::uint32_t k : {0u, 2u, 1u, 1u, 2u, 3u}) triangles.push_back(base - 2 + k);
            }
        }
    }
    mesh.SetTriangles(triangles, 0);
    mesh.RecalculateBounds();
}

}  // namespace game
