/*
 * Builds a table of solids with a MeshBuilder and checks each finished mesh against values worked
 * out by hand: closed surface, winding, enclosed volume and bounding box. A row carries the
 * callback that adds its shape, so covering another shape takes only another row. Two further
 * tests cover the icosphere's per-face paint callback and the rotation that turns the up axis onto
 * a direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/assets/MeshCheck.h"
#include "engine/assets/Shapes.h"

namespace engine::assets {
namespace {

struct ShapeCase {
    const char* name;
    std::function<void(MeshBuilder&)> add;
    // Set only for convex solids, which must have no face looking towards the centre; the inner
    // side of a torus does so even when it is correct.
    bool convex;
    Vec3 boundsMin, boundsMax;
    float volume;     // expected enclosed volume
    float tolerance;  // relative
};

// Area of a regular polygon of n sides with circumradius r.
float PolygonArea(int n, float r) { return 0.5f * n * r * r * std::sin(2 * kPi / n); }

// The frustum has base areas 8 and 2 and height 1, hence (8 + 2 + 4) / 3. Icosphere3 and the torus
// are compared with the smooth solid, and need wide tolerances because flat facets enclose less.
std::vector<ShapeCase> Cases() {
    // The six-sided cylinder has corners on the x axis, so it reaches 1 along x but only 0.866
    // along z.
    const float c6 = std::cos(kPi / 6);
    return {
        {"Box",
         [](MeshBuilder& b) {
             AddBox(b, {2, 3, 4}, {1, 0, 0});
         },
         true,
         {0, -1.5f, -2},
         {2, 1.5f, 2},
         24,
         1e-4f},
        {"Cylinder",
         [](MeshBuilder& b) { AddCylinder(b, 1, 2, 6); },
         true,
         {-1, -1, -c6},
         {1, 1, c6},
         PolygonArea(6, 1) * 2,
         1e-4f},
        {"Cone",
         [](MeshBuilder& b) { AddCone(b, 1, 3, 4); },
         true,
         {-1, -1.5f, -1},
         {1, 1.5f, 1},
         PolygonArea(4, 1) * 3 / 3,
         1e-4f},
        {"Frustum",
         [](MeshBuilder& b) { AddFrustum(b, 2, 1, 1, 4); },
         true,
         {-2, -0.5f, -2},
         {2, 0.5f, 2},
         (8 + 2 + std::sqrt(16.0f)) / 3,
         1e-4f},
        {"Icosphere0",
         [](MeshBuilder& b) { AddIcosphere(b, 1, 0); },
         true,
         {-0.86f, -0.86f, -0.86f},
         {0.86f, 0.86f, 0.86f},
         2.536f,
         2e-2f},
        {"Icosphere3",
         [](MeshBuilder& b) { AddIcosphere(b, 2, 3); },
         true,
         {-2, -2, -2},
         {2, 2, 2},
         4.0f / 3 * kPi * 8,
         2e-2f},
        {"Torus",
         [](MeshBuilder& b) { AddTorus(b, 2, 0.5f, 32, 16); },
         false,
         {-2.5f, -0.5f, -2.5f},
         {2.5f, 0.5f, 2.5f},
         2 * kPi * kPi * 2 * 0.25f,
         5e-2f},
        {"Loft with tip",
         [](MeshBuilder& b) {
             // The squares have area 2, so the prism gives 4 and the tip 2 / 3. The tip repeats
             // one point to have four corners like the other sections.
             AddLoft(b, {{0, RegularPolygon(4, 1, 1, 45)},
                         {2, RegularPolygon(4, 1, 1, 45)},
                         {3, std::vector<Vec2>(4, Vec2{0, 0})}});
         },
         true,
         {-0.7071f, -0.7071f, 0},
         {0.7071f, 0.7071f, 3},
         2 * 2 + 2.0f / 3,
         1e-3f},
        {"Extruded L (clockwise outline)",
         [](MeshBuilder& b) {
             AddExtrusion(b, {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}, 1);
         },
         false,
         {0, 0, -0.5f},
         {2, 2, 0.5f},
         3,
         1e-4f},
        {"Plate (swept wing)",
         [](MeshBuilder& b) {
             // The outline's second coordinate becomes z. Widths 2 and 1 over a span of 3 give the
             // area 4.5.
             AddPlate(b, {{0, 0}, {3, -1}, {3, -2}, {0, -2}}, 0.2f);
         },
         true,
         {0, -0.1f, -2},
         {3, 0.1f, 0},
         4.5f * 0.2f,
         1e-4f},
        {"Mirrored box",
         [](MeshBuilder& b) {
             // A scale of -1 on one axis reverses the winding of triangles, so the builder has to
             // turn them back for this row to pass.
             b.Push({0, 0, 0}, kIdentity, {-1, 1, 1});
             AddBox(b, {1, 1, 1}, {2, 0, 0});
             b.Pop();
         },
         true,
         {-2.5f, -0.5f, -0.5f},
         {-1.5f, 0.5f, 0.5f},
         1,
         1e-4f},
    };
}

TEST(Shapes, EachIsClosedOutwardAndInBounds) {
    for (const ShapeCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        MeshBuilder b;
        c.add(b);
        MeshPtr m = b.Build();
        MeshReport r = InspectMesh(*m);
        EXPECT_GT(r.triangles, 0);
        EXPECT_TRUE(r.usable());
        EXPECT_TRUE(r.normalsFollowWinding);
        EXPECT_TRUE(r.closed()) << r.unmatchedEdges << " unmatched edges";
        EXPECT_NEAR(r.volume, c.volume, c.volume * c.tolerance);
        if (c.convex) {
            EXPECT_EQ(r.facesFacingCentre, 0);
        }
        for (int k = 0; k < 3; ++k) {
            // An absolute tolerance, wide enough for the rounded 0.86 against an icosahedron's
            // 0.8507.
            EXPECT_NEAR(m->bounds().min()[k], c.boundsMin[k], 1e-2f) << "axis " << k;
            EXPECT_NEAR(m->bounds().max()[k], c.boundsMax[k], 1e-2f) << "axis " << k;
        }
    }
}

TEST(Shapes, IcosphereFacesGrowFourfoldAndTakeThePaint) {
    for (int level = 0; level < 3; ++level) {
        MeshBuilder b;
        int painted = 0;
        AddIcosphere(b, 1, level, [&](const Vec3& d) {
            ++painted;
            EXPECT_NEAR(glm::length(d), 1, 1e-4f);
            return d.y > 0 ? Colour{1, 0, 0, 1} : Colour{0, 0, 1, 1};
        });
        MeshPtr m = b.Build();
        // Each level splits a triangle into four: 20, 80, 320.
        int faces = 20 * (1 << (2 * level));
        EXPECT_EQ(painted, faces);
        EXPECT_EQ(static_cast<int>(m->GetTriangles().size()), 3 * faces);
        // Relies on faces not sharing vertices: three in a row are one face.
        for (std::size_t i = 0; i < m->vertices.size(); i += 3) {
            Vec3 mid = (m->vertices[i] + m->vertices[i + 1] + m->vertices[i + 2]) / 3.0f;
            // Close to the equator the sign of y is too doubtful to predict the colour.
            if (std::abs(mid.y) > 0.05f) {
                EXPECT_EQ(m->colours[i].r > 0.5f, mid.y > 0);
            }
        }
    }
}

TEST(Shapes, RotationFromUpPointsTheAxis) {
    // With up along y, the list includes no turn and a half turn, where a cross product with up
    // gives no axis.
    for (Vec3 d : {Vec3{1, 0, 0}, Vec3{0, 0, -1}, Vec3{0, -1, 0}, Vec3{0, 1, 0}, Vec3{1, 2, 3}}) {
        Vec3 turned = RotationFromUp(d) * vec3::up;
        EXPECT_NEAR(glm::distance(turned, Normalized(d)), 0, 1e-5f);
    }
}

}  // namespace
}  // namespace engine::assets
