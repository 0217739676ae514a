// A lane's glow drawn from its path: three strips (middle and both edges) that follow the path at
// their offsets just above the road, with straight runs merged so a long lane stays a few
// vertices.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/path/PathCreator.h"
#include "engine/render/Mesh.h"
#include "game/track/TrackGlow.h"

namespace {

using engine::Vec3;

struct GlowCase {
    std::string name;
    std::vector<Vec3> controlPoints;
    int maxRings;  // per strip
};

class TrackGlowMesh : public ::testing::TestWithParam<GlowCase> {};

TEST_P(TrackGlowMesh, FollowsThePathAtItsOffsetsWithFewVertices) {
    const GlowCase& c = GetParam();
    engine::World world;
    auto* pc = world.CreateObject("Track")->AddComponent<engine::PathCreator>();
    pc->controlPoints = c.controlPoints;
    pc->normalsAngle = 90;
    pc->Rebuild();
    const engine::VertexPath& path = pc->path();

    game::TrackGlow look;
    look.stripHalfWidth = 0.5f;
    look.edgeOffset = 2;
    look.edgeHalfWidth = 0.1f;
    look.lift = 0.05f;
    engine::Mesh mesh;
    game::TrackGlow::BuildMesh(path, look, mesh);

    ASSERT_EQ(mesh.vertices.size() % 6, 0u);
    const std::size_t perStrip = mesh.vertices.size() / 3;
    const std::size_t rings = perStrip / 2;
    EXPECT_GE(rings, 2u);
    EXPECT_LE(static_cast<int>(rings), c.maxRings) << "of " << path.NumPoints() << " path points";
    EXPECT_EQ(mesh.GetTriangles().size(), 3 * (rings - 1) * 6);
    ASSERT_EQ(mesh.colours.size(), mesh.vertices.size());
    ASSERT_EQ(mesh.uv.size(), mesh.vertices.size());

    // Each strip's middle lies on the path's side line at its offset, lifted off the road, and
    // v runs the length of the path.
    const float offsets[] = {0, -look.edgeOffset, look.edgeOffset};
    const float halves[] = {look.stripHalfWidth, look.edgeHalfWidth, look.edgeHalfWidth};
    for (int s = 0; s < 3; ++s)
        for (std::size_t r = 0; r < rings; ++r) {
            const std::size_t v = s * perStrip + 2 * r;
            const Vec3 left = mesh.vertices[v], right = mesh.vertices[v + 1];
            EXPECT_NEAR(engine::Distance(left, right), 2 * halves[s], 1e-3f);
            EXPECT_NEAR(left.y, look.lift, 1e-3f);
            const Vec3 middle = (left + right) * 0.5f;
            // Nearest path point, then the side offset seen from it.
            float best = std::numeric_limits<float>::max();
            for (const Vec3& p : path.localPoints) {
                Vec3 flat = middle - Vec3{0, look.lift, 0};
                best = std::min(best, std::abs(engine::Distance(flat, p) - std::abs(offsets[s])));
            }
            EXPECT_LT(best, 0.05f) << "strip " << s << ", ring " << r;
        }
    EXPECT_FLOAT_EQ(mesh.uv[0].y, 0);
    EXPECT_NEAR(mesh.uv[perStrip - 1].y, path.length, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, TrackGlowMesh,
    ::testing::Values(GlowCase{"Straight", {{0, 0, 0}, {0, 0, 2600}}, 14},
                      GlowCase{"Curve", {{0, 0, 0}, {0, 0, 60}, {40, 0, 120}, {40, 0, 200}}, 200}),
    [](const auto& info) { return info.param.name; });

// The straight 2600: one ring every 200 units (13) plus its end; a curve keeps the rings it
// bends at but drops its straight end.
TEST(TrackGlowMesh, AStraightLaneIsMergedAndACurveKeepsItsBends) {
    engine::World world;
    auto* pc = world.CreateObject("Track")->AddComponent<engine::PathCreator>();
    pc->normalsAngle = 90;
    pc->controlPoints = {{0, 0, 0}, {0, 0, 100}};
    pc->Rebuild();
    game::TrackGlow look;
    engine::Mesh straight;
    game::TrackGlow::BuildMesh(pc->path(), look, straight);
    EXPECT_EQ(straight.vertices.size(), 3u * 2 * 2) << "two rings";
    pc->controlPoints = {{0, 0, 0}, {0, 0, 60}, {40, 0, 120}, {40, 0, 200}};
    pc->Rebuild();
    engine::Mesh curve;
    game::TrackGlow::BuildMesh(pc->path(), look, curve);
    EXPECT_GT(curve.vertices.size(), 3u * 2 * 8);
    EXPECT_LT(curve.vertices.size(), 3u * 2 * static_cast<std::size_t>(pc->path().NumPoints()));
}

}  // namespace
