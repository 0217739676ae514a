/*
 * Checks the road slab that is built from a vertex path, first as bare mesh data and then as an
 * object in a world. The RoadMesh tests turn anchors into a path, hand it to the static builder
 * and read back the arrays: eight vertices a ring, with sub-meshes for top, underside and sides in
 * that order. The Generator tests start from a track object with a path component and let a
 * creator instance make its holder, filter, renderer and mesh, or reuse them on a second call.
 * They rebuild the path after setting its control points and before creating the track, because
 * the mesh is compared with the rebuilt points.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"
#include "game/track/TrackMeshCreator.h"
#include "tests/support/Expect.h"

using namespace engine;
using game::TrackMeshCreator;

namespace {

constexpr float kTol = 1e-4f;

VertexPath MakePath(std::vector<Vec3> anchors, bool closed = false, PathSpace space = PathSpace::XYZ,
                    float spacing = 1) {
    return VertexPath(BezierPath(std::move(anchors), closed, space), spacing, 10);
}

Mesh Build(const VertexPath& path, float width = 2, float thickness = 3, bool flatten = true) {
    Mesh mesh;
    TrackMeshCreator::BuildRoadMesh(path, width, thickness, flatten, mesh);
    return mesh;
}

// Outward normal of a triangle, by the winding the renderer and colliders read.
Vec3 Facing(const Mesh& m, const std::vector<std::uint32_t>& tri, std::size_t t) {
    const Vec3& a = m.vertices[tri[t]];
    // Not normalised, since callers use only the sign against a stored normal. For the first top
    // triangle 0, 8, 1 of the straight road the edges are (0, 0, 10) and (4, 0, 0), whose cross
    // product is (0, 40, 0), so it faces up.
    return Cross(m.vertices[tri[t + 1]] - a, m.vertices[tri[t + 2]] - a);
}

}  // namespace

TEST(RoadMesh, StraightTwoPointPathGivesTheDocumentedRings) {
    // A spacing of 20 on a path 10 long leaves just the two end points, which keeps the mesh small
    // enough to write out by hand.
    const VertexPath path = MakePath({{0, 0, 0}, {0, 0, 10}}, false, PathSpace::XYZ, 20);
    ASSERT_EQ(path.NumPoints(), 2);
    const Mesh m = Build(path, 2, 3);

    ASSERT_EQ(m.vertices.size(), 16u);
    ASSERT_EQ(m.uv.size(), 16u);
    ASSERT_EQ(m.normals.size(), 16u);
    for (int ring = 0; ring < 2; ++ring) {
        const float z = ring * 10.0f;
        const Vec3 a{-2, 0, z}, b{2, 0, z}, a2{-2, -3, z}, b2{2, -3, z};
        // The four corners appear twice in a ring: slots 0 to 3 serve top and underside, 4 to 7
        // the sides. A corner where two faces meet can then hold a different normal for each of
        // them.
        const Vec3 want[8] = {a, b, a2, b2, a, b, a2, b2};
        const Vec3 normals[8] = {vec3::up,   vec3::up,    vec3::down, vec3::down,
                                 vec3::left, vec3::right, vec3::left, vec3::right};
        for (int s = 0; s < 8; ++s) {
            const int v = ring * 8 + s;
            EXPECT_TRUE(test::Near(m.vertices[v], want[s], kTol)) << "vertex " + std::to_string(v);
            EXPECT_TRUE(test::Near(m.normals[v], normals[s], kTol)) << "normal " + std::to_string(v);
            // Just the two top vertices carry texture coordinates: u runs 0 to 1 from left to
            // right, and v is 0 at the first ring and 1 at the last. The other six slots stay at
            // zero.
            const Vec2 uv = s == 0 ? Vec2{0, float(ring)} : s == 1 ? Vec2{1, float(ring)} : Vec2{0, 0};
            EXPECT_EQ(m.uv[v], uv) << "uv " << v;
        }
    }
    ASSERT_EQ(m.subMeshCount(), 3);
    // Ring 1 starts at index 8, so 0 and 8 are the left edge and 1 and 9 the right.
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 8, 1, 1, 8, 9}));
    // The underside walks its corners the other way round, from the far right one, so that it
    // faces down. The top's order here would turn it inward.
    EXPECT_EQ(m.GetTriangles(1), (std::vector<std::uint32_t>{11, 10, 3, 3, 10, 2}));
    EXPECT_EQ(m.GetTriangles(2), (std::vector<std::uint32_t>{4, 6, 14, 12, 4, 14, 5, 15, 7, 13, 15, 5}));
    // The width argument is a half-width, so 2 gives 4 across. The slab hangs 3 below the path,
    // which puts its centre at y -1.5.
    EXPECT_TRUE(test::Near(m.bounds().center, {0, -1.5f, 5}, kTol)) << "bounds centre";
    EXPECT_TRUE(test::Near(m.bounds().size, {4, 3, 10}, kTol)) << "bounds size";
}

TEST(RoadMesh, TriangleCountsAndJoinsForOpenAndClosedPaths) {
    struct Case {
        const char* name;
        VertexPath path;
    };
    const std::vector<Case> cases = {
        {"open straight", MakePath({{0, 0, 0}, {0, 0, 30}})},
        {"open curve", MakePath({{0, 0, 0}, {10, 0, 20}, {0, 5, 40}})},
        {"closed loop", MakePath({{0, 0, 0}, {20, 0, 20}, {0, 0, 40}, {-20, 0, 20}}, true)},
        {"closed flat loop", MakePath({{0, 0, 0}, {20, 0, 20}, {0, 0, 40}}, true, PathSpace::XZ)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = c.path.NumPoints();
        const auto v = static_cast<std::uint32_t>(8 * n);
        // Triangles in one flat face: two a segment, with n - 1 segments when open and n when
        // closed. A two-point open path has t = 2, hence 6 indices on top, 6 below and 12 for the
        // pair of sides.
        const std::size_t t = c.path.isClosedLoop ? 2 * n : 2 * (n - 1);
        const Mesh m = Build(c.path);
        ASSERT_EQ(m.vertices.size(), v);
        ASSERT_EQ(m.GetTriangles(0).size(), 3 * t);
        ASSERT_EQ(m.GetTriangles(1).size(), 3 * t);
        ASSERT_EQ(m.GetTriangles(2).size(), 6 * t);

        std::uint32_t highest = 0;
        // An index at or past the vertex count would read outside the vertex array, and a closed
        // loop risks this at its joining segment.
        for (std::uint32_t i : m.AllTriangles()) highest = std::max(highest, i);
        EXPECT_LT(highest, v);
        if (c.path.isClosedLoop) {
            // The last segment runs from ring n - 1 back to ring 0.
            const std::size_t k = 6 * (n - 1);
            // A segment takes six indices, so the closing one begins at k = 6 * (n - 1). It pairs
            // v - 8 and v - 7, the left and right of the last ring, with 0 and 1 of ring 0.
            const auto& top = m.GetTriangles(0);
            EXPECT_EQ(top[k], v - 8);
            EXPECT_EQ(top[k + 1], 0u);
            EXPECT_EQ(top[k + 2], v - 7);
            EXPECT_EQ(top[k + 5], 1u);
        } else {
            // The last ring is reached only from the segment before it.
            EXPECT_EQ(highest, v - 1);
            const auto& top = m.GetTriangles(0);
            // Stopping six short leaves out the final segment, the one place where an index of v -
            // 8 or more may appear.
            for (std::size_t i = 0; i + 6 < top.size(); ++i) EXPECT_LT(top[i], v - 8) << i;
        }
    }
}

TEST(RoadMesh, ShapeOnlyHasTheSameTrianglesOnFourCornersARing) {
    // A collider or an emitter reads positions through triangles: triangle for triangle, in the
    // same order and winding, the shape-only mesh must give the same three points.
    const std::vector<std::pair<const char*, VertexPath>> cases = {
        {"open curve", MakePath({{0, 0, 0}, {10, 0, 20}, {0, 5, 40}})},
        {"closed loop", MakePath({{0, 0, 0}, {20, 0, 20}, {0, 0, 40}, {-20, 0, 20}}, true)},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        const Mesh drawn = Build(path, 2, 3);
        Mesh shape;
        // The last argument asks for the shape-only form, which leaves normals and texture
        // coordinates empty.
        TrackMeshCreator::BuildRoadMesh(path, 2, 3, true, shape, true);
        EXPECT_EQ(shape.vertices.size(), 4u * path.NumPoints());
        EXPECT_TRUE(shape.normals.empty());
        EXPECT_TRUE(shape.uv.empty());
        ASSERT_EQ(shape.subMeshCount(), 3);
        // Index values differ between the two meshes, since a ring takes four vertices in one and
        // eight in the other. Positions are therefore looked up through the indices instead of
        // comparing the lists themselves.
        for (int s = 0; s < 3; ++s) {
            const auto& want = drawn.GetTriangles(s);
            const auto& got = shape.GetTriangles(s);
            ASSERT_EQ(got.size(), want.size()) << "sub-mesh " << s;
            for (std::size_t i = 0; i < got.size(); ++i)
                ASSERT_EQ(shape.vertices[got[i]], drawn.vertices[want[i]])
                    << "sub-mesh " << s << " index " << i;
        }
        EXPECT_EQ(shape.bounds().center, drawn.bounds().center);
        EXPECT_EQ(shape.bounds().size, drawn.bounds().size);
    }
}

TEST(RoadMesh, EveryTriangleFacesOutOfTheSlab) {
    const VertexPath path = MakePath({{0, 0, 0}, {15, 3, 20}, {0, 0, 45}, {-10, -4, 60}});
    const Mesh m = Build(path);
    const auto& top = m.GetTriangles(0);
    const auto& under = m.GetTriangles(1);
    const auto& sides = m.GetTriangles(2);
    // Top and underside hold equally many indices, so one loop serves both; the sides hold twice
    // as many and need their own. A positive dot product with the first corner's stored normal
    // means winding and normal agree about which way is out.
    for (std::size_t t = 0; t < top.size(); t += 3) {
        EXPECT_GT(Dot(Facing(m, top, t), m.normals[top[t]]), 0) << "top " << t;
        EXPECT_GT(Dot(Facing(m, under, t), m.normals[under[t]]), 0) << "underside " << t;
    }
    for (std::size_t t = 0; t < sides.size(); t += 3)
        EXPECT_GT(Dot(Facing(m, sides, t), m.normals[sides[t]]), 0) << "side " << t;
}

TEST(RoadMesh, WidthIsTakenByItsSizeAndThicknessByItsSign) {
    const VertexPath path = MakePath({{0, 0, 0}, {10, 0, 20}, {0, 0, 40}});
    const Mesh wide = Build(path, 2, 3);
    // The sign of the width is dropped. If it were kept, left and right would swap and the faces
    // would turn inside out.
    const Mesh negativeWidth = Build(path, -2, 3);
    ASSERT_EQ(wide.vertices.size(), negativeWidth.vertices.size());
    for (std::size_t i = 0; i < wide.vertices.size(); ++i)
        EXPECT_EQ(wide.vertices[i], negativeWidth.vertices[i]) << i;
    EXPECT_EQ(wide.AllTriangles(), negativeWidth.AllTriangles());

    // The second face lies at the path's height minus the thickness, so -3 puts it at y 3 while
    // slot 0 stays on the path at y 0. The path is level, so heights can be read directly.
    const Mesh above = Build(path, 2, -3);
    for (std::size_t v = 0; v < above.vertices.size(); v += 8) {
        EXPECT_NEAR(above.vertices[v + 2].y, 3, 1e-4f) << v;
        EXPECT_NEAR(above.vertices[v + 0].y, 0, 1e-4f) << v;
    }
}

TEST(RoadMesh, SurfaceIsLevelWhenFlattenedAndFollowsTheTwistOtherwise) {
    BezierPath banked({{0, 0, 0}, {0, 0, 20}, {0, 0, 40}});
    // Anchors 1 and 2 are banked by 40 degrees and anchor 0 is left level, so the road tilts along
    // its length although its centre line is straight.
    banked.SetTwist(1, 40);
    banked.SetTwist(2, 40);
    const VertexPath path(banked, 1, 10);

    const Mesh flat = Build(path, 2, 3, true);
    const Mesh twisted = Build(path, 2, 3, false);
    float maxTilt = 0;
    // A ring has eight vertices, so v / 8 is the path point that the ring was built from.
    for (std::size_t v = 0; v < flat.vertices.size(); v += 8) {
        EXPECT_NEAR(flat.vertices[v].y, flat.vertices[v + 1].y, 1e-4f) << v;
        EXPECT_TRUE(test::Near(flat.normals[v], vec3::up, kTol)) << "flat top normal";
        maxTilt = std::max(maxTilt, std::fabs(twisted.vertices[v].y - twisted.vertices[v + 1].y));
        EXPECT_TRUE(
            test::Near(twisted.normals[v], Cross(path.localTangents[v / 8], path.localNormals[v / 8]), kTol))
            << "own-frame up";
        EXPECT_TRUE(
            test::Near(twisted.vertices[v + 1] - twisted.vertices[v], path.localNormals[v / 8] * 4.0f, kTol))
            << "own-frame right";
    }
    // The road is 4 across, so at the full bank of 40 degrees one edge stands 4 * sin(40 degrees),
    // about 2.57, above the other. This also shows that the twist really reached the mesh.
    EXPECT_NEAR(maxTilt, 4 * std::sin(40 * kDeg2Rad), 0.05f);
}

TEST(RoadMesh, FlatSpacesUseThePathsOwnFrame) {
    // In x-y the path's up is the plane's normal, so the road stands across the plane.
    const VertexPath path = MakePath({{0, 0, 0}, {10, 10, 0}, {20, 0, 0}}, false, PathSpace::XY);
    // Flattening is on by default in this helper, yet the edges are expected along the path's own
    // normals. Levelling against the world's up is not what a path confined to a plane gets.
    const Mesh m = Build(path);
    for (std::size_t v = 0; v < m.vertices.size(); v += 8) {
        const int i = int(v / 8);
        EXPECT_TRUE(test::Near(m.vertices[v + 1], path.localPoints[i] + path.localNormals[i] * 2.0f, kTol))
            << "right edge";
        EXPECT_TRUE(test::Near(m.normals[v], Cross(path.localTangents[i], path.localNormals[i]), kTol))
            << "up";
    }
}

TEST(RoadMesh, FlatFrameNarrowsWhereThePathClimbs) {
    // A straight climb at 30 degrees: the side vector is sin(60 degrees) long.
    const float c = std::cos(30 * kDeg2Rad), s = std::sin(30 * kDeg2Rad);
    const VertexPath path = MakePath({{0, 0, 0}, {0, 20 * s, 20 * c}});
    const Mesh m = Build(path, 2, 3, true);
    for (std::size_t v = 0; v < m.vertices.size(); v += 8) {
        // The side vector is not brought back to unit length, so the road is 4 * 0.866, about 3.46
        // across, instead of 4.
        EXPECT_NEAR(Distance(m.vertices[v], m.vertices[v + 1]), 4 * c, 1e-3f) << v;
        // Slot 5 holds the right side's normal, which is that same shortened vector. The top
        // normal checked next keeps its full length.
        EXPECT_NEAR(Magnitude(m.normals[v + 5]), c, 1e-3f) << v;
        EXPECT_TRUE(test::Near(m.normals[v], vec3::up, kTol)) << "flat up";
    }
}

namespace {

// Gives each test a fresh world with a straight path 50 long, already rebuilt so that its points
// exist before a creator reads them.
struct Generator : ::testing::Test {
    World world;
    Object* track = nullptr;
    PathCreator* pc = nullptr;
    void SetUp() override {
        track = world.CreateObject("Track");
        pc = track->AddComponent<PathCreator>();
        pc->controlPoints = {{0, 0, 0}, {0, 0, 50}};
        pc->Rebuild();
    }
};

}  // namespace

TEST_F(Generator, CreatesItsHolderAtTheOriginWithFilterRendererAndMesh) {
    // Moving the track first shows that neither the holder's position nor the vertices pick up the
    // track's placement.
    track->SetPosition({5, 6, 7});
    TrackMeshCreator gen(pc);
    Object* holder = gen.CreateTrack();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->name(), "Road Mesh Holder");
    EXPECT_EQ(holder->parent(), nullptr);
    EXPECT_TRUE(test::Near(holder->position(), vec3::zero, kTol)) << "holder position";
    auto* filter = holder->GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_NE(holder->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(filter->mesh, gen.mesh);
    EXPECT_EQ(gen.mesh->vertices.size(), 8u * pc->NumPoints());
    // In the path's local frame, whatever the track's placement.
    EXPECT_TRUE(test::Near(gen.mesh->vertices[0], {-2, 0, 0}, kTol)) << "first vertex";
}

TEST_F(Generator, SecondBuildReusesHolderAndMeshAndResetsPlacement) {
    TrackMeshCreator gen(pc);
    Object* holder = gen.CreateTrack();
    const MeshPtr mesh = gen.mesh;
    // Position, rotation and scale are all disturbed, so that a build which failed to reset one of
    // them would be noticed.
    holder->SetPosition({1, 2, 3});
    holder->SetRotation(Euler(0, 90, 0));
    holder->SetLocalScale({2, 2, 2});

    pc->controlPoints = {{0, 0, 0}, {0, 0, 20}};
    pc->Rebuild();
    EXPECT_EQ(gen.CreateTrack(), holder);
    // The same mesh object is refilled in place, so a pointer taken before the second build sees
    // the new shape, now 20 long instead of 50.
    EXPECT_EQ(gen.mesh, mesh);
    EXPECT_EQ(holder->GetComponents<MeshFilter>().size(), 1u);
    EXPECT_EQ(holder->GetComponents<MeshRenderer>().size(), 1u);
    EXPECT_TRUE(test::Near(holder->position(), vec3::zero, kTol)) << "position";
    EXPECT_LT(Angle(holder->rotation(), kIdentity), 1e-3f);
    EXPECT_TRUE(test::Near(holder->localScale(), vec3::one, kTol)) << "scale";
    EXPECT_EQ(mesh->vertices.size(), 8u * pc->NumPoints());
    EXPECT_NEAR(mesh->bounds().size.z, 20, 1e-3f);
}

TEST_F(Generator, WithoutPathComponentBuildsNothing) {
    // Counted after the fixture has made its track, so a holder left behind by the failed build
    // would raise the number.
    const std::size_t roots = world.rootCount();
    TrackMeshCreator gen(nullptr);
    EXPECT_EQ(gen.CreateTrack(), nullptr);
    EXPECT_EQ(world.rootCount(), roots);
    EXPECT_FALSE(gen.mesh);
}

TEST_F(Generator, MaterialsAndTextureScaleOnlyWithBothMaterials) {
    struct Case {
        const char* name;
        bool road, underside;
    };
    for (const Case c : {Case{"both", true, true}, Case{"road only", true, false},
                         Case{"underside only", false, true}, Case{"none", false, false}}) {
        SCOPED_TRACE(c.name);
        // New materials for each case, because a build writes the texture scale into the material
        // object itself and a value of 4 would carry over.
        auto road = std::make_shared<Material>();
        auto under = std::make_shared<Material>();
        TrackMeshCreator gen(pc);
        gen.textureTiling = 4;
        if (c.road) gen.roadMaterial = road;
        if (c.underside) gen.undersideMaterial = under;
        gen.CreateTrack();
        ASSERT_TRUE(gen.meshRenderer);
        EXPECT_FALSE(gen.mesh->vertices.empty());
        if (c.road && c.underside) {
            // One entry for each sub-mesh, in order: top, underside, sides. The underside's
            // material serves the sides as well.
            EXPECT_EQ(gen.meshRenderer->sharedMaterials, (std::vector<MaterialPtr>{road, under, under}));
            // Tiling goes into the second component, along the road, while the scale across stays
            // 1.
            EXPECT_EQ(road->mainTextureScale, (Vec2{1, 4}));
        } else {
            // With one material missing neither is assigned and no scale is written, but the mesh
            // is still built.
            EXPECT_TRUE(gen.meshRenderer->sharedMaterials.empty());
            EXPECT_EQ(road->mainTextureScale, (Vec2{1, 1}));
        }
        EXPECT_EQ(under->mainTextureScale, (Vec2{1, 1}));
    }
}
