#pragma once
// Triangles for a mesh-shaped collider: plain vertices and 32-bit indices, three per triangle.
// The render module's meshes hand theirs over as this.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"

namespace engine {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangleCount() const { return indices.size() / 3; }
    // Axis-aligned bounds of the vertices that triangles use; zero for an empty mesh.
    Bounds bounds() const;
    // Every index in range and a whole number of triangles.
    bool valid() const;
};

}  // namespace engine
