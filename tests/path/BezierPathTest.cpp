/*
 * Exercises BezierPath as plain geometry, with no world or components. A path is built from
 * anchors, its handles are either worked out automatically or set by hand, and Segment hands back
 * the control points that the static Evaluate and Derivative take with a t from 0 to 1. The cases
 * cover shape, mode switching and flat spaces.
 */
#include <gtest/gtest.h>

#include "engine/path/BezierPath.h"
#include "tests/support/Expect.h"

using namespace engine;

TEST(BezierPath, AutomaticHandlesPassThroughAnchorsWithoutKinks) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const std::vector<Vec3> anchors{{0, 0, 0}, {20, 5, 30}, {-10, 15, 60}, {0, 0, 100}, {40, -5, 90}};
        BezierPath b(anchors, closed);
        // Five anchors give 4 open segments; closing adds a fifth from anchors[4] back to
        // anchors[0]. Asserted because s indexes anchors below.
        ASSERT_EQ(b.NumSegments(), closed ? 5 : 4);
        for (int s = 0; s < b.NumSegments(); ++s) {
            const auto seg = b.Segment(s);
            EXPECT_TRUE(test::Near(BezierPath::Evaluate(seg, 0), anchors[s], 1e-5f));
            EXPECT_TRUE(test::Near(BezierPath::Evaluate(seg, 1), anchors[(s + 1) % anchors.size()], 1e-5f));
        }
        // Where two segments meet, the curve keeps its heading.
        const int joins = closed ? b.NumSegments() : b.NumSegments() - 1;
        for (int s = 0; s < joins; ++s) {
            const Vec3 out = Normalized(BezierPath::Derivative(b.Segment(s), 1));
            const Vec3 in = Normalized(BezierPath::Derivative(b.Segment((s + 1) % b.NumSegments()), 0));
            EXPECT_TRUE(test::Near(out, in, 1e-5f));
        }
    }
}

TEST(BezierPath, TwoAnchorsMakeAStraightLine) {
    BezierPath b({{0, 0, 0}, {0, 0, 30}});
    for (float t : {0.1f, 0.25f, 0.5f, 0.9f}) {
        // The point must advance evenly with t, so z is 15 at t = 0.5; a cubic does that only with
        // its handles at 10 and 20.
        EXPECT_TRUE(test::Near(BezierPath::Evaluate(b.Segment(0), t), {0, 0, 30 * t}, 1e-4f));
        EXPECT_TRUE(test::Near(Normalized(BezierPath::Derivative(b.Segment(0), t)), vec3::forward, 1e-5f));
    }
}

TEST(BezierPath, ExplicitControlPointsAndFlatSpaces) {
    BezierPath b({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    // Two handles per segment in path order, so segment 1 takes the last two.
    b.SetControlPoints({{5, 0, 0}, {10, 0, -3}, {10, 0, 3}, {12, 0, 10}});
    EXPECT_EQ(b.Mode(), ControlMode::Explicit);
    const auto seg = b.Segment(1);
    EXPECT_TRUE(test::Near(seg[1], {10, 0, 3}, 1e-6f));
    EXPECT_TRUE(test::Near(seg[2], {12, 0, 10}, 1e-6f));
    b.SetAutomatic();
    EXPECT_EQ(b.Mode(), ControlMode::Automatic);
    EXPECT_NE(b.Segment(1)[2], (Vec3{12, 0, 10}));

    // Flat spaces press the anchors into their plane and have the plane's up.
    BezierPath xz({{1, 2, 3}, {4, 5, 6}}, false, PathSpace::XZ);
    EXPECT_TRUE(test::Near(xz.Anchor(1), {4, 0, 6}, 1e-6f));
    EXPECT_TRUE(test::Near(xz.Up(), vec3::up, 1e-6f));
    BezierPath xy({{1, 2, 3}, {4, 5, 6}}, false, PathSpace::XY);
    EXPECT_TRUE(test::Near(xy.Anchor(0), {1, 2, 0}, 1e-6f));
    EXPECT_TRUE(test::Near(xy.Up(), vec3::back, 1e-6f));
    BezierPath xyz({{1, 2, 3}, {4, 5, 6}});
    // A vector of length 2 must come back with length 1.
    xyz.SetUp({0, 0, 2});
    EXPECT_TRUE(test::Near(xyz.Up(), vec3::forward, 1e-6f));
}
