#pragma once
// Low-poly shapes added to a MeshBuilder under its current placement, colour and part. All are
// centred on the local origin unless said otherwise, with y as the axis of round shapes, and
// closed: every edge is shared by exactly two faces that wind the same way.

#include <functional>
#include <vector>

#include "engine/assets/MeshBuilder.h"

namespace engine::assets {

// Faces of a box by the way they face; a model leaves out those that lie inside another part.
enum BoxFace : unsigned {
    kBoxRight = 1,
    kBoxLeft = 2,
    kBoxUp = 4,
    kBoxDown = 8,
    kBoxForward = 16,
    kBoxBack = 32,
    kBoxAll = 63,
};
void AddBox(MeshBuilder& b, const Vec3& size, const Vec3& centre = vec3::zero, unsigned faces = kBoxAll);

// Radius against height, from y = -height/2 to +height/2; `sides` facets around.
void AddFrustum(MeshBuilder& b, float bottomRadius, float topRadius, float height, int sides);
void AddCylinder(MeshBuilder& b, float radius, float height, int sides);
// Base at y = -height/2, tip at +height/2.
void AddCone(MeshBuilder& b, float radius, float height, int sides);

// A profile of (radius, y) points turned about the y axis. Run the profile upwards along the
// outer surface (bottom centre, out, up, in to the top centre) so faces point outwards; ends at
// radius 0 close the shape. A closed profile (a ring, like the torus) repeats no point.
void AddLathe(MeshBuilder& b, const std::vector<Vec2>& profile, int sides, bool closedProfile = false);

// Ring in the x-z plane about the y axis.
void AddTorus(MeshBuilder& b, float majorRadius, float minorRadius, int majorSides, int minorSides);

// Subdivided icosahedron: 20 × 4^subdivisions faces. `paint`, when given, colours each face
// from its centre's direction (unit vector); otherwise the current colour is used.
void AddIcosphere(MeshBuilder& b, float radius, int subdivisions,
                  const std::function<Colour(const Vec3&)>& paint = nullptr);

// Cross-sections in x-y at increasing z, all with the same number of points, joined by quads
// and capped at both ends (a section shrunk to a point makes a tip). Sections may run either way
// round, as long as all run the same way.
struct Section {
    float z = 0;
    std::vector<Vec2> outline;
};
void AddLoft(MeshBuilder& b, const std::vector<Section>& sections);
// A flat outline in x-y given thickness along z, centred on z = 0.
void AddExtrusion(MeshBuilder& b, const std::vector<Vec2>& outline, float depth);

// A flat outline in the x-z plane (points given as (x, z)) with thickness along y, centred on
// y = 0: wings, fins, tail planes.
void AddPlate(MeshBuilder& b, const std::vector<Vec2>& planform, float thickness);

// Outline helpers for lofts.
std::vector<Vec2> RegularPolygon(int sides, float radiusX, float radiusY, float phaseDegrees = 0);

// Rotation that turns +y onto `direction`, for pointing round shapes.
Quat RotationFromUp(const Vec3& direction);

}  // namespace engine::assets
