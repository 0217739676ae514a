/*
 * Builds low-poly meshes as quads and triangles handed to a MeshBuilder. Four generators do the
 * geometry: a box, a profile turned about y, a subdivided icosahedron and a loft through
 * cross-sections. The frustum, cylinder, cone and torus only prepare a profile for the lathe, and
 * the extrusion and plate only prepare sections for the loft, so winding is settled in few places.
 * Corners are ordered so that cross(second - first, third - first) points out of the solid. Code
 * that changes the builder's colour or placement puts it back before returning.
 */
#include "engine/assets/Shapes.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/assets/Triangulate.h"

namespace engine::assets {

void AddBox(MeshBuilder& b, const Vec3& size, const Vec3& centre, unsigned faces) {
    const Vec3 h = size * 0.5f;
    // The order must match the bits of BoxFace: bit f of faces selects normals[f], so kBoxUp = 4
    // is bit 2, the third entry.
    const Vec3 normals[6] = {vec3::right, vec3::left, vec3::up, vec3::down, vec3::forward, vec3::back};
    for (unsigned f = 0; f < 6; ++f) {
        if (!(faces >> f & 1u)) continue;
        const Vec3& n = normals[f];
        // cross(v, u) == n makes the corners below run clockwise seen from outside.
        Vec3 v = std::abs(n.y) > 0.5f ? vec3::forward : vec3::up;
        Vec3 u = glm::cross(n, v);
        // The sum has components of -1, 0 or 1, and multiplying by h component by component scales
        // each axis by its own half extent.
        auto corner = [&](float cu, float cv) { return centre + (n + u * cu + v * cv) * h; };
        b.AddQuad(corner(-1, -1), corner(-1, 1), corner(1, 1), corner(1, -1));
    }
}

void AddLathe(MeshBuilder& b, const std::vector<Vec2>& profile, int sides, bool closedProfile) {
    if (profile.size() < 2 || sides < 3) return;
    // One table of angles, the last equal to the first, so seams weld exactly.
    std::vector<Vec2> dir(static_cast<std::size_t>(sides));
    for (int j = 0; j < sides; ++j) {
        float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
        dir[static_cast<std::size_t>(j)] = {std::cos(a), std::sin(a)};
    }
    auto at = [&](const Vec2& p, int j) {
        // The modulo brings j + 1 back to the first direction: with 8 sides, j = 8 reads dir[0].
        const Vec2& d = dir[static_cast<std::size_t>(j % sides)];
        return Vec3{p.x * d.x, p.y, p.x * d.y};
    };
    // A closed profile gets one more segment, from its last point back to the first: 4 points give
    // 4 segments, against 3 when open.
    const std::size_t segments = closedProfile ? profile.size() : profile.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        const Vec2& p0 = profile[i];
        const Vec2& p1 = profile[(i + 1) % profile.size()];
        for (int j = 0; j < sides; ++j) b.AddQuad(at(p0, j), at(p1, j), at(p1, j + 1), at(p0, j + 1));
    }
}

void AddFrustum(MeshBuilder& b, float bottomRadius, float topRadius, float height, int sides) {
    const float h = height * 0.5f;
    // Three segments: bottom cap, wall, top cap. With topRadius 0 the last two points coincide and
    // the cap shrinks to nothing.
    AddLathe(b, {{0, -h}, {bottomRadius, -h}, {topRadius, h}, {0, h}}, sides);
}

void AddCylinder(MeshBuilder& b, float radius, float height, int sides) {
    AddFrustum(b, radius, radius, height, sides);
}

void AddCone(MeshBuilder& b, float radius, float height, int sides) {
    AddFrustum(b, radius, 0, height, sides);
}

void AddTorus(MeshBuilder& b, float majorRadius, float minorRadius, int majorSides, int minorSides) {
    if (minorSides < 3) return;
    std::vector<Vec2> ring;
    // Starts at the outermost point and goes up first, so the outer side runs upwards as AddLathe
    // needs for outward faces. The first point is not repeated, since the closed profile wraps
    // round.
    for (int i = 0; i < minorSides; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(minorSides);
        ring.push_back({majorRadius + minorRadius * std::cos(a), minorRadius * std::sin(a)});
    }
    AddLathe(b, ring, majorSides, true);
}

void AddIcosphere(MeshBuilder& b, float radius, int subdivisions,
                  const std::function<Colour(const Vec3&)>& paint) {
    const float t = (1 + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> v = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v) p = Normalized(p);
    std::vector<std::array<std::uint32_t, 3>> faces = {
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    for (int s = 0; s < subdivisions; ++s) {
        // Midpoints by edge, smaller index first, so the two faces sharing an edge get the same
        // new vertex. One map per pass is enough, as every edge is split and none survives into
        // the next pass.
        std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> mids;
        auto mid = [&](std::uint32_t a, std::uint32_t c) {
            auto key = std::minmax(a, c);
            if (auto it = mids.find(key); it != mids.end()) return it->second;
            auto i = static_cast<std::uint32_t>(v.size());
            // Normalizing moves the midpoint from the chord out to the unit sphere; the radius is
            // applied only when the triangles are emitted.
            v.push_back(Normalized(v[a] + v[c]));
            mids[key] = i;
            return i;
        };
        std::vector<std::array<std::uint32_t, 3>> next;
        next.reserve(faces.size() * 4);
        for (auto& f : faces) {
            // Each face becomes three corner triangles and a middle one, all keeping its winding.
            // One pass turns 20 faces into 80 and 12 vertices into 42, one new vertex for each of
            // the 30 edges.
            std::uint32_t ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
            next.push_back({f[0], ab, ca});
            next.push_back({f[1], bc, ab});
            next.push_back({f[2], ca, bc});
            next.push_back({ab, bc, ca});
        }
        faces = std::move(next);
    }
    const Colour keep = b.colour();
    for (auto& f : faces) {
        Vec3 a = v[f[0]] * radius, c1 = v[f[1]] * radius, c2 = v[f[2]] * radius;
        // The table's winding is not ours; settle it per face against the centre.
        if (glm::dot(glm::cross(c1 - a, c2 - a), a + c1 + c2) < 0) std::swap(c1, c2);
        // The sum is three times the face's centre, but normalizing removes the factor.
        if (paint) b.SetColour(paint(Normalized(a + c1 + c2)));
        b.AddTriangle(a, c1, c2);
    }
    b.SetColour(keep);
}

void AddLoft(MeshBuilder& b, const std::vector<Section>& sections) {
    if (sections.size() < 2) return;
    const std::size_t n = sections.front().outline.size();
    if (n < 3) return;
    for (const Section& s : sections)
        if (s.outline.size() != n) return;
    // Orientation is taken from the widest section, since tips have no area.
    float widest = 0;
    for (const Section& s : sections) {
        float a = SignedArea(s.outline);
        // Compares sizes but keeps the sign, which tells which way the outline runs.
        if (std::abs(a) > std::abs(widest)) widest = a;
    }
    const bool reversed = widest < 0;
    // Only the end sections are compared, so those between must already be in z order, rising or
    // falling.
    const bool descending = sections.back().z < sections.front().z;
    // Gives point i of section k as if sections ran towards +z and outlines counter-clockwise,
    // whatever the input did. With z running 2, 0, -1, k = 0 reads the section at -1; with a
    // reversed outline of 4 points, i = 0 reads point 3. The walls and caps rely on this order for
    // their winding.
    auto ring = [&](std::size_t k, std::size_t i) {
        const Section& s = sections[descending ? sections.size() - 1 - k : k];
        const Vec2& p = s.outline[reversed ? n - 1 - i : i];
        return Vec3{p.x, p.y, s.z};
    };
    for (std::size_t k = 0; k + 1 < sections.size(); ++k)
        for (std::size_t i = 0; i < n; ++i) {
            std::size_t j = (i + 1) % n;
            b.AddQuad(ring(k, i), ring(k, j), ring(k + 1, j), ring(k + 1, i));
        }
    // Caps: counter-clockwise triangles face +z; the near end is turned round.
    const std::size_t last = sections.size() - 1;
    for (std::size_t end : {std::size_t{0}, last}) {
        std::vector<Vec2> outline;
        for (std::size_t i = 0; i < n; ++i) {
            // The outline is read through ring so that the triangle indices below refer to the
            // same reordered points.
            Vec3 p = ring(end, i);
            outline.push_back({p.x, p.y});
        }
        for (auto& t : TriangulatePolygon(outline)) {
            Vec3 p0 = ring(end, static_cast<std::size_t>(t[0])),
                 p1 = ring(end, static_cast<std::size_t>(t[1])),
                 p2 = ring(end, static_cast<std::size_t>(t[2]));
            if (end == last)
                b.AddTriangle(p0, p1, p2);
            else
                b.AddTriangle(p0, p2, p1);
        }
    }
}

void AddExtrusion(MeshBuilder& b, const std::vector<Vec2>& outline, float depth) {
    // A negative depth gives the same solid, because AddLoft puts the two sections in z order
    // itself.
    AddLoft(b, {{-depth * 0.5f, outline}, {depth * 0.5f, outline}});
}

void AddPlate(MeshBuilder& b, const std::vector<Vec2>& planform, float thickness) {
    // Turning +y onto +z lays the outline's y along z and the extrusion's z along -y.
    b.Push(vec3::zero, RotationFromUp(vec3::forward));
    AddExtrusion(b, planform, thickness);
    b.Pop();
}

std::vector<Vec2> RegularPolygon(int sides, float radiusX, float radiusY, float phaseDegrees) {
    std::vector<Vec2> out;
    for (int i = 0; i < sides; ++i) {
        // The phase turns the starting point: 4 sides at 45 degrees give corners at 45, 135, 225
        // and 315, an axis-aligned rectangle. With positive radii the points run
        // counter-clockwise.
        float a = (phaseDegrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * kDeg2Rad;
        out.push_back({radiusX * std::cos(a), radiusY * std::sin(a)});
    }
    return out;
}

Quat RotationFromUp(const Vec3& direction) {
    Vec3 d = Normalized(direction);
    float c = glm::dot(vec3::up, d);
    // Near either pole the cross product is almost zero and gives no usable axis. Directions
    // within about a quarter of a degree of up count as up; those as close to down get a half turn
    // about right, which is perpendicular to up.
    if (c > 0.99999f) return kIdentity;
    if (c < -0.99999f) return glm::angleAxis(kPi, vec3::right);
    // For forward, c is 0, so this is a 90 degree turn about up × forward, the x axis.
    return glm::angleAxis(std::acos(c), Normalized(glm::cross(vec3::up, d)));
}

}  // namespace engine::assets
