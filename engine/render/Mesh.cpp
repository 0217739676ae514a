/*
 * Builds and edits meshes whose index lists are immutable and held by shared pointer, so several
 * meshes can use one list. Setting triangles swaps in a new list instead of changing the old one,
 * which leaves other holders untouched. Bounds and normals are derived only on request, so they
 * stay stale after an edit until recalculated.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

namespace {
// One empty list fills every unset sub-mesh, so readers can dereference without a null check.
const std::shared_ptr<const std::vector<std::uint32_t>>& NoTriangles() {
    static const auto none = std::make_shared<const std::vector<std::uint32_t>>();
    return none;
}
}  // namespace

void Mesh::SetSubMeshCount(int n) {
    subMeshes_.resize(static_cast<std::size_t>(n < 0 ? 0 : n), NoTriangles());
}

void Mesh::SetTriangles(const std::vector<std::uint32_t>& indices, int subMesh) {
    SetTriangles(std::vector<std::uint32_t>(indices), subMesh);
}

void Mesh::SetTriangles(std::vector<std::uint32_t>&& indices, int subMesh) {
    if (subMesh < 0) return;
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] =
        std::make_shared<const std::vector<std::uint32_t>>(std::move(indices));
    MarkChanged();
}

void Mesh::ShareTriangles(const Mesh& other) {
    subMeshes_ = other.subMeshes_;
    MarkChanged();
}

const Mesh& Mesh::DetailFor(float pixels) const {
    const Mesh* out = this;
    float best = 0;
    for (const Detail& d : details)
        if (d.mesh && pixels < d.belowPixels && (out == this || d.belowPixels < best)) {
            out = d.mesh.get();
            best = d.belowPixels;
        }
    return *out;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    if (subMesh < 0 || subMesh >= subMeshCount()) return *NoTriangles();
    return *subMeshes_[static_cast<std::size_t>(subMesh)];
}

std::vector<std::uint32_t> Mesh::AllTriangles() const {
    std::size_t n = 0;
    for (auto& s : subMeshes_) n += s->size();
    std::vector<std::uint32_t> out;
    out.reserve(n);
    for (auto& s : subMeshes_) out.insert(out.end(), s->begin(), s->end());
    return out;
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_.center = (lo + hi) * 0.5f;
    bounds_.size = hi - lo;
    MarkChanged();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3{0, 0, 0});
    for (auto& sp : subMeshes_) {
        const auto& s = *sp;
        // Leftover indices that do not make a full triangle are ignored.
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            std::uint32_t a = s[i], b = s[i + 1], c = s[i + 2];
            if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
            // Clockwise front faces (left-handed): cross(b - a, c - a) points out of the front.
            Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            // The cross product is left unnormalized: its length is twice the triangle's area, so
            // larger faces pull harder on the shared vertex normal.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    }
    for (auto& n : normals) n = Normalized(n);
    MarkChanged();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colours.clear();
    subMeshes_.clear();
    details.clear();
    bounds_ = {};
    MarkChanged();
}

}  // namespace engine
