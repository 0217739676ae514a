#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/path/VertexPath.h"
#include "tests/support/Expect.h"

using namespace engine;

namespace {

using Rule = EndOfPathInstruction;

// The invariants every sampled path keeps, whatever its shape.
void ExpectWellFormed(const VertexPath& p, float spacing) {
    const int n = p.NumPoints();
    ASSERT_GE(n, 2);
    ASSERT_EQ(p.localTangents.size(), size_t(n));
    ASSERT_EQ(p.localNormals.size(), size_t(n));
    ASSERT_EQ(p.times.size(), size_t(n));
    ASSERT_EQ(p.cumulativeLengths.size(), size_t(n));
    EXPECT_EQ(p.times.front(), 0.0f);
    EXPECT_EQ(p.times.back(), 1.0f);
    EXPECT_EQ(p.cumulativeLengths.front(), 0.0f);
    EXPECT_FLOAT_EQ(p.cumulativeLengths.back(), p.length);
    for (int i = 0; i < n; ++i) {
        EXPECT_NEAR(Magnitude(p.localTangents[i]), 1, 1e-4f) << i;
        EXPECT_NEAR(Magnitude(p.localNormals[i]), 1, 1e-4f) << i;
        EXPECT_NEAR(Dot(p.localTangents[i], p.localNormals[i]), 0, 1e-3f) << i;
        if (i == 0) continue;
        const float gap = Distance(p.localPoints[i - 1], p.localPoints[i]);
        EXPECT_GT(p.times[i], p.times[i - 1]) << i;
        EXPECT_NEAR(p.cumulativeLengths[i] - p.cumulativeLengths[i - 1], gap, 1e-3f) << i;
        EXPECT_NEAR(p.times[i], p.cumulativeLengths[i] / p.length, 1e-5f) << i;
        // Even spacing; only the step onto the last anchor may be shorter.
        if (i < n - 1)
            EXPECT_NEAR(gap, spacing, spacing * 0.01f) << i;
        else
            EXPECT_LE(gap, spacing * 1.01f);
        // The tangent follows the points.
        const Vec3 chord = Normalized(p.localPoints[i] - p.localPoints[i - 1]);
        EXPECT_GT(Dot(chord, p.localTangents[i]), 0.95f) << i;
    }
}

}  // namespace

TEST(VertexPath, StraightLine) {
    VertexPath p(BezierPath({{0, 0, 0}, {0, 0, 30}}), 1.0f, 10.0f);
    ExpectWellFormed(p, 1.0f);
    EXPECT_NEAR(p.length, 30, 1e-3f);
    EXPECT_EQ(p.NumPoints(), 31);
    for (int i = 0; i < p.NumPoints(); ++i) {
        EXPECT_TRUE(test::Near(p.localPoints[i], {0, 0, float(i)}, 1e-3f)) << "point";
        EXPECT_TRUE(test::Near(p.localTangents[i], vec3::forward, 1e-5f)) << "tangent";
        EXPECT_TRUE(test::Near(p.localNormals[i], vec3::right, 1e-5f)) << "normal";
    }
    // Length not a multiple of the spacing: the last step is the short one.
    VertexPath q(BezierPath({{0, 0, 0}, {10.5f, 0, 0}}), 2.0f, 10.0f);
    ExpectWellFormed(q, 2.0f);
    EXPECT_EQ(q.NumPoints(), 7);
    EXPECT_TRUE(test::Near(q.localPoints.back(), {10.5f, 0, 0}, 1e-5f));
    EXPECT_NEAR(q.cumulativeLengths[5], 10, 1e-3f);
}

// Straight stretches are placed exactly, without the fine walk: even over a long track the
// points stay on whole spacings, and the spacing carries over from one straight segment to the
// next. A segment on a line whose handles make it turn back still has its real length.
TEST(VertexPath, StraightRunsArePlacedExactly) {
    VertexPath longTrack(BezierPath({{0, 0, 0}, {0, 0, 4680}}), 1.0f, 10.0f);
    ExpectWellFormed(longTrack, 1.0f);
    ASSERT_EQ(longTrack.NumPoints(), 4681);
    for (int i : {1, 1000, 2345, 4679, 4680})
        EXPECT_TRUE(test::Near(longTrack.localPoints[i], {0, 0, float(i)}, 1e-3f)) << i;

    VertexPath joined(BezierPath({{0, 0, 0}, {0, 0, 10.25f}, {0, 0, 25.5f}}), 1.0f, 10.0f);
    ExpectWellFormed(joined, 1.0f);
    ASSERT_EQ(joined.NumPoints(), 27);
    for (int i = 0; i < 26; ++i) EXPECT_TRUE(test::Near(joined.localPoints[i], {0, 0, float(i)}, 1e-4f)) << i;
    EXPECT_TRUE(test::Near(joined.localPoints.back(), {0, 0, 25.5f}, 1e-5f));

    BezierPath back({{0, 0, 0}, {0, 0, 10}});
    back.SetControlPoints({{0, 0, 20}, {0, 0, 25}});  // out past the end and back to it
    VertexPath turning(back, 1.0f, 10.0f);
    EXPECT_GT(turning.length, 20) << "walked, not taken as the 10 between the anchors";
}

TEST(VertexPath, CurvedPathsInEachSpace) {
    struct Case {
        const char* name;
        std::vector<Vec3> anchors;
        PathSpace space;
        float spacing;
    } cases[] = {
        {"s-bend 3d", {{0, 0, 0}, {20, 0, 30}, {-10, 15, 60}, {0, 5, 100}}, PathSpace::XYZ, 1.0f},
        {"climb 3d", {{0, 0, 0}, {0, 40, 20}, {30, 40, 40}}, PathSpace::XYZ, 0.5f},
        {"flat xz", {{0, 0, 0}, {20, 7, 30}, {-10, -3, 60}}, PathSpace::XZ, 2.0f},
        {"flat xy", {{0, 0, 0}, {30, 20, 5}, {60, -10, 0}}, PathSpace::XY, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VertexPath p(BezierPath(c.anchors, false, c.space), c.spacing, 10.0f);
        ExpectWellFormed(p, c.spacing);
        EXPECT_TRUE(test::Near(p.localPoints.front(),
                               c.anchors.front() * (c.space == PathSpace::XZ   ? Vec3{1, 0, 1}
                                                    : c.space == PathSpace::XY ? Vec3{1, 1, 0}
                                                                               : vec3::one),
                               1e-4f))
            << "first anchor";
        float polyline = 0;
        for (int i = 1; i < p.NumPoints(); ++i) polyline += Distance(p.localPoints[i - 1], p.localPoints[i]);
        EXPECT_NEAR(p.length, polyline, 1e-2f);
        if (c.space == PathSpace::XYZ) continue;
        // Flat: everything in the plane, normals square to the plane's up.
        for (int i = 0; i < p.NumPoints(); ++i) {
            EXPECT_NEAR(Dot(p.localPoints[i], p.up), 0, 1e-5f);
            EXPECT_NEAR(Dot(p.localNormals[i], p.up), 0, 1e-5f);
            EXPECT_TRUE(test::Near(p.localNormals[i], Normalized(Cross(p.up, p.localTangents[i])), 1e-4f))
                << "flat normal";
        }
    }
}

TEST(VertexPath, CircleLengthAndRightHandNormals) {
    // Four anchors round a circle of radius 50 in the ground plane, driven clockwise seen from
    // above (left-handed, y up), so the right-hand side is the inside.
    const float r = 50;
    BezierPath bezier({{0, 0, r}, {r, 0, 0}, {0, 0, -r}, {-r, 0, 0}}, true);
    VertexPath p(bezier, 1.0f, 10.0f);
    ExpectWellFormed(p, 1.0f);
    double arc = 0;
    for (int s = 0; s < bezier.NumSegments(); ++s) {
        const auto seg = bezier.Segment(s);
        for (int k = 1; k <= 20000; ++k)
            arc += Distance(BezierPath::Evaluate(seg, (k - 1) / 20000.0f),
                            BezierPath::Evaluate(seg, k / 20000.0f));
    }
    EXPECT_NEAR(p.length, arc, arc * 1e-3);
    EXPECT_GT(p.length, 2 * kPi * r * 0.95f);  // round enough to pass for a circle
    for (int i = 0; i < p.NumPoints(); ++i) {
        const Vec3 inward = Normalized(-p.localPoints[i]);
        EXPECT_GT(Dot(p.localNormals[i], inward), 0.98f) << i;
        EXPECT_NEAR(p.localNormals[i].y, 0, 1e-4f) << i;  // a flat curve gives flat frames
    }
}

TEST(VertexPath, ClosedLoopsMeetThemselves) {
    struct Case {
        const char* name;
        std::vector<Vec3> anchors;
        PathSpace space;
    } cases[] = {
        {"saddle 3d", {{0, 0, 40}, {40, 25, 0}, {0, 0, -40}, {-40, 25, 0}}, PathSpace::XYZ},
        {"knotty 3d", {{0, 0, 0}, {30, 20, 10}, {10, -20, 40}, {-20, 30, 20}, {-10, 0, -20}}, PathSpace::XYZ},
        {"flat xz", {{0, 0, 40}, {40, 0, 0}, {0, 0, -40}, {-40, 0, 0}}, PathSpace::XZ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BezierPath bezier(c.anchors, true, c.space);
        EXPECT_EQ(bezier.NumSegments(), int(c.anchors.size()));
        VertexPath p(bezier, 1.0f, 10.0f);
        ExpectWellFormed(p, 1.0f);
        EXPECT_TRUE(p.isClosedLoop);
        EXPECT_TRUE(test::Near(p.localPoints.back(), p.localPoints.front(), 1e-4f))
            << "last point is the first";
        EXPECT_TRUE(test::Near(p.localTangents.back(), p.localTangents.front(), 1e-3f)) << "tangent";
        EXPECT_TRUE(test::Near(p.localNormals.back(), p.localNormals.front(), 1e-3f)) << "normal comes round";
        // Looping on: one lap further is the same place.
        for (float d : {3.0f, 17.5f, 100.0f}) {
            EXPECT_TRUE(test::Near(p.GetPointAtDistance(d + p.length), p.GetPointAtDistance(d), 1e-2f))
                << "lap";
            EXPECT_LT(Angle(p.GetRotationAtDistance(d + p.length), p.GetRotationAtDistance(d)), 0.5f);
        }
    }
}

TEST(VertexPath, FramesTurnAsLittleAsPossible) {
    // Climbing and turning at once: the normal must not spin about the tangent on its own.
    VertexPath p(BezierPath({{0, 0, 0}, {10, 20, 40}, {60, 30, 50}, {80, 0, 90}}), 0.5f, 10.0f);
    ExpectWellFormed(p, 0.5f);
    EXPECT_TRUE(test::Near(p.localNormals[0], Normalized(Cross(vec3::up, p.localTangents[0])), 1e-4f))
        << "starts level";
    for (int i = 1; i < p.NumPoints(); ++i) {
        // Carry the previous normal over by the turn of the tangent alone; what is left is twist.
        const Vec3 a = p.localTangents[i - 1], b = p.localTangents[i];
        const Vec3 axis = Cross(a, b);
        const float bendDegrees = std::atan2(Magnitude(axis), Dot(a, b)) * kRad2Deg;
        const Vec3 carried =
            axis == vec3::zero ? p.localNormals[i - 1] : AngleAxis(bendDegrees, axis) * p.localNormals[i - 1];
        EXPECT_LT(std::acos(Clamp(Dot(carried, p.localNormals[i]), -1.0f, 1.0f)) * kRad2Deg, 0.2f) << i;
    }
}

TEST(VertexPath, TwistTurnsNormalsAboutTheTangent) {
    BezierPath bezier({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
    bezier.SetTwist(2, 90);
    VertexPath p(bezier, 1.0f, 10.0f);
    EXPECT_TRUE(test::Near(p.localNormals[0], vec3::right, 1e-4f)) << "untwisted start";
    EXPECT_TRUE(test::Near(p.localNormals[10], vec3::right, 1e-4f)) << "second anchor";
    EXPECT_TRUE(test::Near(p.localNormals[15], Normalized(Vec3{1, 1, 0}), 1e-3f)) << "half way to 90";
    EXPECT_TRUE(test::Near(p.localNormals[20], vec3::up, 1e-4f)) << "full twist";

    // A quarter turn over the whole path puts the normal along the path's up, so a rotation
    // at a distance stands upright.
    BezierPath upright({{0, 0, 0}, {0, 0, 20}});
    upright.SetNormalsAngle(90);
    VertexPath q(upright, 1.0f, 10.0f);
    for (const Vec3& n : q.localNormals) EXPECT_TRUE(test::Near(n, vec3::up, 1e-4f));
    EXPECT_LT(Angle(q.GetRotationAtDistance(5), kIdentity), 0.01f);
}

TEST(VertexPath, EndOfPathRulesPastBothEnds) {
    // Straight along +z, 30 long: the point's z is the effective distance.
    VertexPath p(BezierPath({{0, 0, 0}, {0, 0, 30}}), 1.0f, 10.0f);
    struct Case {
        Rule rule;
        float distance, wantZ;
    } cases[] = {
        {Rule::Loop, -10, 20},   {Rule::Loop, 0, 0},       {Rule::Loop, 15, 15},    {Rule::Loop, 30, 0},
        {Rule::Loop, 40, 10},    {Rule::Loop, 75, 15},     {Rule::Loop, -75, 15},   {Rule::Reverse, -10, 10},
        {Rule::Reverse, 15, 15}, {Rule::Reverse, 30, 30},  {Rule::Reverse, 40, 20}, {Rule::Reverse, 60, 0},
        {Rule::Reverse, 75, 15}, {Rule::Reverse, -40, 20}, {Rule::Stop, -10, 0},    {Rule::Stop, 15, 15},
        {Rule::Stop, 30, 30},    {Rule::Stop, 1000, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << int(c.rule) << " distance " << c.distance);
        EXPECT_TRUE(test::Near(p.GetPointAtDistance(c.distance, c.rule), {0, 0, c.wantZ}, 1e-3f));
        EXPECT_NEAR(p.TimeAtDistance(c.distance, c.rule), c.wantZ / 30, 1e-5f);
        EXPECT_TRUE(test::Near(p.GetDirectionAtDistance(c.distance, c.rule), vec3::forward, 1e-5f));
        EXPECT_LT(
            Angle(p.GetRotationAtDistance(c.distance, c.rule), kIdentity * AngleAxis(-90, vec3::forward)),
            0.01f);  // up along the normal, which is +x here
    }
    EXPECT_TRUE(test::Near(p.GetPointAtTime(1.25f, Rule::Loop), {0, 0, 7.5f}, 1e-3f));
    EXPECT_TRUE(test::Near(p.GetPointAtTime(1.25f, Rule::Reverse), {0, 0, 22.5f}, 1e-3f));
    EXPECT_TRUE(test::Near(p.GetPointAtTime(1.25f, Rule::Stop), {0, 0, 30}, 1e-3f));
}

TEST(VertexPath, InterpolatesBetweenSamples) {
    VertexPath p(BezierPath({{0, 0, 0}, {0, 40, 20}, {30, 40, 40}}), 4.0f, 10.0f);
    for (int i = 1; i < p.NumPoints(); ++i) {
        const float mid = (p.cumulativeLengths[i - 1] + p.cumulativeLengths[i]) / 2;
        EXPECT_TRUE(test::Near(p.GetPointAtDistance(mid, Rule::Stop),
                               (p.localPoints[i - 1] + p.localPoints[i]) * 0.5f, 1e-3f));
        EXPECT_TRUE(
            test::Near(p.GetPointAtDistance(p.cumulativeLengths[i], Rule::Stop), p.localPoints[i], 1e-3f));
        const Quat rot = p.GetRotationAtDistance(mid, Rule::Stop);
        const Vec3 dir = Normalized(p.localTangents[i - 1] + p.localTangents[i]);
        EXPECT_TRUE(test::Near(rot * vec3::forward, dir, 1e-3f)) << "forward along the direction";
        EXPECT_GT(Dot(rot * vec3::up, Normalized(p.localNormals[i - 1] + p.localNormals[i])), 0.999f);
    }
}

TEST(VertexPath, WorldPointsOnAMovedAndTurnedObject) {
    VertexPath p(BezierPath({{0, 0, 0}, {0, 0, 30}}), 1.0f, 10.0f);
    PathTransform world{{100, 5, -20}, AngleAxis(90, vec3::up), vec3::one};
    // Turned 90 degrees about y, +z becomes +x.
    EXPECT_TRUE(test::Near(p.GetPoint(0, world), {100, 5, -20}, 1e-4f));
    EXPECT_TRUE(test::Near(p.GetPoint(10, world), {110, 5, -20}, 1e-4f));
    EXPECT_TRUE(test::Near(p.GetPoint(p.NumPoints() - 1, world), {130, 5, -20}, 1e-4f));
    EXPECT_TRUE(test::Near(p.GetTangent(3, world), vec3::right, 1e-5f));
    EXPECT_TRUE(test::Near(p.GetNormal(3, world), vec3::back, 1e-5f));
    EXPECT_TRUE(test::Near(p.GetPointAtDistance(12.5f, Rule::Stop, world), {112.5f, 5, -20}, 1e-3f));
    EXPECT_TRUE(test::Near(p.GetDirectionAtDistance(12.5f, Rule::Stop, world), vec3::right, 1e-5f));
    const Quat rot = p.GetRotationAtDistance(12.5f, Rule::Stop, world);
    EXPECT_TRUE(test::Near(rot * vec3::forward, vec3::right, 1e-5f));
    EXPECT_TRUE(test::Near(rot * vec3::up, vec3::back, 1e-5f));

    // Scale stretches the points but keeps directions unit length.
    PathTransform scaled{{0, 0, 0}, kIdentity, {2, 2, 2}};
    EXPECT_TRUE(test::Near(p.GetPoint(10, scaled), {0, 0, 20}, 1e-4f));
    EXPECT_TRUE(test::Near(p.GetTangent(10, scaled), vec3::forward, 1e-5f));
}

// A path too long to sample, or with points that are no numbers, is refused before the walk
// starts: no hang, no gigabytes, one clear reason.
TEST(VertexPath, RefusesWhatItCannotSampleInBoundedWork) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Vec3> many;
    for (int i = 0; i < 100'000; ++i) many.push_back({0, 0, i * 1000.0f});
    struct Case {
        const char* what;
        BezierPath bezier;
        float spacing, accuracy;
        const char* says;
    } cases[] = {
        {"a far-away point", BezierPath({{0, 0, 0}, {0, 0, 1e30f}}), 1, 10, "more than 1000000 points"},
        {"a point at the edge of float", BezierPath({{0, 0, 0}, {3e38f, 3e38f, 3e38f}, {0, 0, 5}}), 1, 10,
         "too long to sample"},
        {"a track of 1e7 units", BezierPath({{0, 0, 0}, {0, 0, 1e7f}}), 1, 10, "more than 1000000 points"},
        {"100,000 points far apart", BezierPath(many), 1, 10, "more than 1000000 points"},
        {"a fine walk too long", BezierPath({{0, 0, 0}, {0, 5e4f, 5e4f}, {0, 0, 1e5f}}), 1000, 100,
         "more than 20000000 steps"},  // bent: a straight track needs no fine walk
        {"an infinite point", BezierPath({{0, 0, 0}, {0, inf, 5}}), 1, 10, "must be finite numbers"},
        {"a NaN point", BezierPath({{nan, 0, 0}, {0, 0, 5}}), 1, 10, "must be finite numbers"},
    };
    for (auto& c : cases) {
        try {
            VertexPath p(c.bezier, c.spacing, c.accuracy);
            ADD_FAILURE() << c.what << ": sampled " << p.NumPoints() << " points";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.what << ": " << e.what();
        }
    }
    BezierPath handles({{0, 0, 0}, {0, 0, 5}});
    handles.SetControlPoints({{0, 0, 1}, {0, nan, 4}});
    EXPECT_THROW(VertexPath(handles, 1, 10), ContentError);

    // Just under the limits still samples.
    VertexPath longest(BezierPath({{0, 0, 0}, {0, 0, 99'000}}), 0.1f, 0.01f);
    EXPECT_EQ(longest.NumPoints(), 990'001);
}

// Points are placed at whole multiples of the spacing, not by adding it up: one long step of
// the walk holding many points keeps them evenly spaced to the end.
TEST(VertexPath, ManyPointsInOneStepStayEvenlySpaced) {
    const float spacing = 0.1f;  // not exact in binary: a running sum of it drifts
    VertexPath p(BezierPath({{0, 0, 0}, {0, 0, 1000}}), spacing, 0.0001f);
    ASSERT_GE(p.NumPoints(), 10'000);
    for (int i = 0; i < p.NumPoints() - 1; i += 97)
        EXPECT_TRUE(test::Near(p.localPoints[i], {0, 0, float(i * double(spacing))}, 1e-3f)) << "point " << i;
    EXPECT_TRUE(test::Near(p.localPoints.back(), {0, 0, 1000}, 1e-4f)) << "end";
}
