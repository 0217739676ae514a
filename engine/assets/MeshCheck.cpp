/*
 * Measures a mesh and gathers the findings in a report without changing the mesh. One pass over
 * the triangles checks indices, winding and normals, sums the volume and records each edge with
 * its direction; a last pass pairs the edges to find gaps. Vertices are matched by position, since
 * a flat-shaded mesh repeats them for each face.
 */
#include "engine/assets/MeshCheck.h"

#include <cmath>
#include <map>
#include <tuple>

namespace engine::assets {

MeshReport InspectMesh(const Mesh& mesh, float weld) {
    MeshReport r;
    const std::size_t count = mesh.vertices.size();
    if (mesh.normals.size() != count) r.normalsUnit = false;
    for (const Vec3& n : mesh.normals)
        if (std::abs(glm::length(n) - 1) > 1e-3f) r.normalsUnit = false;

    if (count > 0) {
        Vec3 lo = mesh.vertices[0], hi = mesh.vertices[0];
        for (const Vec3& p : mesh.vertices) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        const Bounds& b = mesh.bounds();
        // The tolerance grows with the size of the mesh, as rounding errors do.
        float tol = 1e-4f * (1 + glm::length(hi - lo));
        r.boundsMatch = glm::length(b.min() - lo) < tol && glm::length(b.max() - hi) < tol;
    }

    std::map<std::tuple<long, long, long>, int> ids;
    auto id = [&](const Vec3& p) {
        // Points are snapped to a grid with cells of size weld, which must not be zero: with 0.01,
        // both 0.996 and 1.004 land in cell 100 and count as one corner.
        auto key = std::make_tuple(std::lround(p.x / weld), std::lround(p.y / weld), std::lround(p.z / weld));
        return ids.emplace(key, static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    const Vec3 centre = mesh.bounds().center;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.GetTriangles(s);
        if (tris.size() % 3 != 0) r.trianglesWhole = false;
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            std::uint32_t t[3] = {tris[i], tris[i + 1], tris[i + 2]};
            if (t[0] >= count || t[1] >= count || t[2] >= count) {
                r.indicesInRange = false;
                continue;
            }
            ++r.triangles;
            const Vec3 &a = mesh.vertices[t[0]], &b = mesh.vertices[t[1]], &c = mesh.vertices[t[2]];
            Vec3 face = glm::cross(b - a, c - a);
            Vec3 mid = (a + b + c) / 3.0f;
            // The signed volume of the tetrahedron from the origin to this face. Over a closed
            // mesh the parts outside cancel, leaving the enclosed volume, positive when the faces
            // point outwards.
            r.volume += glm::dot(a, face) / 6.0f;
            // A concave shape can rightly have such faces, so this is a count and not a verdict.
            if (glm::dot(face, mid - centre) < 0) ++r.facesFacingCentre;
            if (mesh.normals.size() == count && glm::length(face) > 0) {
                Vec3 n = glm::normalize(face);
                for (std::uint32_t k : t)
                    if (glm::dot(mesh.normals[k], n) < 0.999f) r.normalsFollowWinding = false;
            }
            int w[3] = {id(a), id(b), id(c)};
            for (int e = 0; e < 3; ++e) ++directed[{w[e], w[(e + 1) % 3]}];
        }
    }
    for (const auto& [edge, n] : directed) {
        auto back = directed.find({edge.second, edge.first});
        int m = back == directed.end() ? 0 : back->second;
        // In a closed mesh with consistent winding, neighbours run along a shared edge in opposite
        // directions and nothing is added. A lone triangle adds 3, and an edge used twice one way
        // and once the other adds 1.
        if (n > m) r.unmatchedEdges += n - m;
    }
    return r;
}

}  // namespace engine::assets
