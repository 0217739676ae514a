/*
 * Computes bounds and checks indices for a triangle list. The bounds read vertices unchecked, so
 * indices must have passed valid() first.
 */
#include "engine/physics/CollisionMesh.h"

#include <algorithm>

namespace engine {

Bounds CollisionMesh::bounds() const {
    if (indices.empty()) return {};
    // Starting from a used vertex keeps the origin out of the box.
    Vec3 lo = vertices[indices[0]], hi = lo;
    for (std::uint32_t i : indices) {
        lo = glm::min(lo, vertices[i]);
        hi = glm::max(hi, vertices[i]);
    }
    return {(lo + hi) * 0.5f, hi - lo};
}

bool CollisionMesh::valid() const {
    if (indices.size() % 3 != 0) return false;
    return std::all_of(indices.begin(), indices.end(), [&](std::uint32_t i) { return i < vertices.size(); });
}

}  // namespace engine
