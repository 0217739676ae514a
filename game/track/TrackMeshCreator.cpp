/*
 * Turns a path into a slab of road mesh shown on a holder object. CreateTrack copies the path
 * afresh, then sets up the holder, the materials and the geometry in that order, because the later
 * steps use the renderer and the mesh that the first one provides. BuildRoadMesh needs only a path
 * and a mesh to fill: it lays one ring of vertices at each path point and joins neighbouring rings
 * with the fixed index patterns. Running CreateTrack again reuses the holder and mesh while they
 * exist.
 */
#include "game/track/TrackMeshCreator.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/World.h"

namespace game {

namespace {

// Offsets from a ring's first vertex: two top triangles reaching into the next ring, and the
// four side triangles (left wall, then right wall). A drawn ring has eight vertices (corner
// copies give the walls hard edges); a shape-only ring has the four corners alone.
constexpr std::uint32_t kTopPattern[6] = {0, 8, 1, 1, 8, 9};
constexpr std::uint32_t kSidePattern[12] = {4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5};
// The same triangles as the drawn patterns, with each wall copy replaced by its corner (4 becomes
// 0, 6 becomes 2) and the next ring starting 4 further on instead of 8.
constexpr std::uint32_t kShapeTopPattern[6] = {0, 4, 1, 1, 4, 5};
constexpr std::uint32_t kShapeSidePattern[12] = {0, 2, 6, 4, 0, 6, 1, 7, 3, 5, 7, 1};

}  // namespace

TrackMeshCreator::TrackMeshCreator(engine::PathCreator* pathComponent_) : pathComponent(pathComponent_) {
    if (pathComponent) path = pathComponent->path();
}

engine::Object* TrackMeshCreator::CreateTrack() {
    if (engine::PathCreator* pc = pathComponent.get()) {
        path = pc->path();
        AssignMeshComponents();
        AssignMaterials();
        CreateRoadMesh();
    }
    return meshHolder.get();
}

void TrackMeshCreator::AssignMeshComponents() {
    if (!meshHolder) {
        engine::PathCreator& pc = *pathComponent;
        engine::World* world = pc.inWorld() ? &pc.world() : engine::World::Current();
        assert(world && "a road mesh holder needs a world to live in");
        meshHolder = world->CreateObject("Road Mesh Holder");
    }
    engine::Object& holder = *meshHolder;
    // Any earlier placement is dropped, because the vertices are in the path's local frame; the
    // caller places the holder afterwards, as TrackPath does.
    holder.SetRotation(engine::kIdentity);
    holder.SetPosition(engine::vec3::zero);
    holder.SetLocalScale(engine::vec3::one);

    engine::MeshFilter* filter = holder.GetComponent<engine::MeshFilter>();
    if (!filter) filter = holder.AddComponent<engine::MeshFilter>();
    engine::MeshRenderer* renderer = holder.GetComponent<engine::MeshRenderer>();
    if (!renderer) renderer = holder.AddComponent<engine::MeshRenderer>();
    meshFilter = filter;
    meshRenderer = renderer;

    // The mesh object is kept and later overwritten in place, so whoever else holds it sees each
    // rebuild.
    if (!mesh) mesh = std::make_shared<engine::Mesh>();
    filter->SetSharedMesh(mesh);
}

void TrackMeshCreator::AssignMaterials() {
    // Both materials are needed; with either one missing the renderer keeps what it has.
    if (!roadMaterial || !undersideMaterial) return;
    meshRenderer->SetSharedMaterials({roadMaterial, undersideMaterial, undersideMaterial});
    // Shared: every object drawn with this material takes the same scale.
    meshRenderer->sharedMaterial()->mainTextureScale = engine::Vec2{1, textureTiling};
}

void TrackMeshCreator::CreateRoadMesh() {
    BuildRoadMesh(*path, roadWidth, thickness, flattenSurface, *mesh, shapeOnly);
}

void TrackMeshCreator::BuildRoadMesh(const engine::VertexPath& path, float roadWidth, float thickness,
                                     bool flattenSurface, engine::Mesh& mesh, bool shapeOnly) {
    using engine::Vec2;
    using engine::Vec3;

    const int n = path.NumPoints();
    assert(n > 0 && "a vertex path always has points");
    const bool loop = path.isClosedLoop;
    const auto ringCount = static_cast<std::uint32_t>(n);
    const std::uint32_t ringSize = shapeOnly ? 4 : 8;
    const std::uint32_t vertexCount = ringSize * ringCount;
    const std::uint32_t* topPattern = shapeOnly ? kShapeTopPattern : kTopPattern;
    const std::uint32_t* sidePattern = shapeOnly ? kShapeSidePattern : kSidePattern;
    // Two triangles per segment for each of top and underside, and twice that for the walls. Five
    // points make 4 segments when open (8 triangles, 24 top indices) and 5 when looped (10
    // triangles).
    const std::size_t triangles =
        loop ? 2 * static_cast<std::size_t>(n) : 2 * static_cast<std::size_t>(n - 1);

    std::vector<Vec3> vertices(vertexCount);
    std::vector<Vec2> uvs(shapeOnly ? 0 : vertexCount, Vec2{0, 0});
    std::vector<Vec3> normals(shapeOnly ? 0 : vertexCount);
    std::vector<std::uint32_t> top(3 * triangles);
    std::vector<std::uint32_t> underside(3 * triangles);
    std::vector<std::uint32_t> sides(6 * triangles);

    const bool ownFrame = path.space != engine::PathSpace::XYZ || !flattenSurface;
    const float halfWidth = std::fabs(roadWidth);
    const Vec3 pathUp = path.up;

    for (std::uint32_t i = 0; i < ringCount; ++i) {
        const Vec3& point = path.localPoints[i];
        const Vec3& forward = path.localTangents[i];
        // Not normalised in the flat frame: where the path climbs, the road narrows.
        const Vec3 up = ownFrame ? engine::Cross(forward, path.localNormals[i]) : pathUp;
        // In the flat frame this vector shortens with the slope: on a 60 degree climb its length
        // is 0.5, so a half-width of 2 becomes 1.
        const Vec3 right = ownFrame ? path.localNormals[i] : engine::Cross(pathUp, forward);

        const Vec3 left = point - right * halfWidth;
        const Vec3 rightEdge = point + right * halfWidth;
        const Vec3 drop = up * thickness;
        const std::uint32_t v = ringSize * i;

        // The index patterns depend on this corner order: top left, top right, bottom left, bottom
        // right.
        vertices[v + 0] = left;
        vertices[v + 1] = rightEdge;
        vertices[v + 2] = left - drop;
        vertices[v + 3] = rightEdge - drop;
        if (!shapeOnly) {
            for (int c = 0; c < 4; ++c) vertices[v + 4 + c] = vertices[v + c];

            // Only the top corners get texture coordinates; the other six stay at (0, 0).
            uvs[v + 0] = Vec2{0, path.times[i]};
            uvs[v + 1] = Vec2{1, path.times[i]};

            normals[v + 0] = up;
            normals[v + 1] = up;
            normals[v + 2] = -up;
            normals[v + 3] = -up;
            normals[v + 4] = -right;
            normals[v + 5] = right;
            normals[v + 6] = -right;
            normals[v + 7] = right;
        }

        // The last ring of an open path starts no segment, and the index arrays have no room for
        // one.
        if (i + 1 < ringCount || loop) {
            const std::size_t k = 6 * static_cast<std::size_t>(i);
            for (int j = 0; j < 6; ++j) {
                // The remainder matters only on a loop's last ring. With 5 drawn rings (40
                // vertices) that ring starts at 32, so offsets 8 and 9 wrap to vertices 0 and 1.
                top[k + j] = (v + topPattern[j]) % vertexCount;
                // Adding 2 moves from the top corners to the bottom ones, and reading the pattern
                // backwards flips the winding so the face points down. The first drawn ring gives
                // 11, 10, 3, 3, 10, 2.
                underside[k + j] = (v + 2 + topPattern[5 - j]) % vertexCount;
            }
            const std::size_t s = 12 * static_cast<std::size_t>(i);
            for (int j = 0; j < 12; ++j) sides[s + j] = (v + sidePattern[j]) % vertexCount;
        }
    }

    // The old contents go only now that the new arrays are complete.
    mesh.Clear();
    mesh.vertices = std::move(vertices);
    mesh.uv = std::move(uvs);
    mesh.normals = std::move(normals);
    mesh.SetSubMeshCount(3);
    mesh.SetTriangles(std::move(top), 0);
    mesh.SetTriangles(std::move(underside), 1);
    mesh.SetTriangles(std::move(sides), 2);
    mesh.RecalculateBounds();
}

}  // namespace game
