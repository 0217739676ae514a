#pragma once
// Mesh data: vertices with normals and texture coordinates, sub-meshes of 32-bit indices
// (triangles), and bounds. Shared by rendering, mesh colliders and the road generator.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

class Mesh {
public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Colour> colours;  // optional, one per vertex

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int n);
    // Triangles of one sub-mesh; grows the sub-mesh count when needed.
    void SetTriangles(const std::vector<std::uint32_t>& indices, int subMesh = 0);
    void SetTriangles(std::vector<std::uint32_t>&& indices, int subMesh = 0);
    // Takes the other mesh's sub-meshes without copying them: meshes of one topology (a road
    // and its thin twin) keep one set of indices. Setting triangles later gives this mesh its own.
    void ShareTriangles(const Mesh& other);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh = 0) const;
    // All sub-meshes' triangles in order.
    std::vector<std::uint32_t> AllTriangles() const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    void Clear();

    // Simpler stand-ins, drawn in this mesh's place where it looks small: many copies of a
    // model a few pixels across cost the renderer for every triangle, seen or not.
    struct Detail {
        std::shared_ptr<const Mesh> mesh;  // with the same sub-meshes, so the same materials fit
        float belowPixels = 0;             // drawn while the mesh spans fewer pixels than this
    };
    std::vector<Detail> details;
    // What to draw where the mesh's bounding sphere spans `pixels` across on the screen: the
    // stand-in with the lowest belowPixels above that, or this mesh.
    const Mesh& DetailFor(float pixels) const;

    // Bumped on every change that a GPU copy must follow.
    std::uint64_t version() const { return version_; }
    void MarkChanged() { ++version_; }

private:
    using Indices = std::shared_ptr<const std::vector<std::uint32_t>>;
    std::vector<Indices> subMeshes_;  // never null
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
