/*
 * Checks that an outline of either winding is cut into counter-clockwise triangles which together
 * have exactly its area, and that outlines without area give an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Triangulate.h"

namespace engine::assets {
namespace {

struct PolygonCase {
    const char* name;
    std::vector<Vec2> outline;
    // Corners less two, as for any simple polygon: the comb's 12 corners give 10.
    int triangles;
};

TEST(Triangulate, CoversTheOutlineWithCounterClockwiseTriangles) {
    const std::vector<PolygonCase> cases = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, 1},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
        {"arrow (concave)", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, 2},
        {"comb (two notches)",
         {{0, 0}, {5, 0}, {5, 2}, {4, 2}, {4, 1}, {3, 1}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
         10},
        {"straight corner", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 3},
    };
    for (const PolygonCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto tris = TriangulatePolygon(c.outline);
        EXPECT_EQ(static_cast<int>(tris.size()), c.triangles);
        float covered = 0;
        for (auto& t : tris) {
            std::vector<Vec2> tri = {c.outline[static_cast<std::size_t>(t[0])],
                                     c.outline[static_cast<std::size_t>(t[1])],
                                     c.outline[static_cast<std::size_t>(t[2])]};
            float a = SignedArea(tri);
            // Strictly positive, so the three corners in line of the last case may not form a
            // triangle of their own.
            EXPECT_GT(a, 0);
            covered += a;
        }
        // The outline's own area is negative when it is clockwise, hence the absolute value.
        EXPECT_NEAR(covered, std::abs(SignedArea(c.outline)), 1e-5f);
    }
}

TEST(Triangulate, DegenerateOutlinesGiveNothing) {
    EXPECT_TRUE(TriangulatePolygon({}).empty());
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}}).empty());
    // Enough corners, but all on one line; the next outline is one point repeated.
    EXPECT_TRUE(TriangulatePolygon({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(TriangulatePolygon(std::vector<Vec2>(5, Vec2{3, 3})).empty());
}

}  // namespace
}  // namespace engine::assets
