// The nebula's band round the sky: a closed ring at its radius between its two heights above
// the horizon, texture wrapping once round it, drawn from inside whichever way it is tilted.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "game/presentation/camera/SkyBand.h"

namespace {

struct BandCase {
    float radius, low, high;
    int segments;
};

TEST(SkyBand, TheRingLiesAtItsRadiusBetweenItsHeights) {
    for (const BandCase& c :
         {BandCase{2400, 6, 34, 48}, BandCase{500, -10, 10, 3}, BandCase{100, 0, 80, 1}}) {
        SCOPED_TRACE(c.segments);
        engine::Mesh mesh;
        game::SkyBand::BuildMesh(c.radius, c.low, c.high, c.segments, mesh);
        const int n = std::max(3, c.segments);
        ASSERT_EQ(mesh.vertices.size(), 2u * (n + 1));
        EXPECT_EQ(mesh.GetTriangles().size(), 12u * n) << "both windings of each quad";
        for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
            const engine::Vec3& p = mesh.vertices[i];
            EXPECT_NEAR(engine::Magnitude(p), c.radius, c.radius * 1e-5f);
            float elevation = std::asin(p.y / c.radius) / engine::kDeg2Rad;
            EXPECT_NEAR(elevation, i % 2 == 0 ? c.low : c.high, 1e-2f);
            EXPECT_FLOAT_EQ(mesh.uv[i].y, i % 2 == 0 ? 0.0f : 1.0f);
        }
        // Closed: the last pair of vertices sits on the first, a whole turn of texture on.
        EXPECT_LT(engine::Distance(mesh.vertices.front(), mesh.vertices[2 * n]), c.radius * 1e-4f);
        EXPECT_FLOAT_EQ(mesh.uv[2 * n].x - mesh.uv[0].x, 1);
    }
}

}  // namespace
