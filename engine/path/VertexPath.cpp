#include "engine/path/VertexPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Errors.h"

namespace engine {

namespace {

struct Sample {
    Vec3 point;
    Vec3 tangent;
    int segment;
    float walked;  // arc length along the fine walk, for blending the anchor twists
};

double Gap(const Vec3& a, const Vec3& b) {
    const double x = double(a.x) - b.x, y = double(a.y) - b.y, z = double(a.z) - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A segment on a straight line whose control points run in order along it, never turning back:
// its chord is its length, so one step walks it exactly. Long straight tracks are most of a
// course, and the fine walk costs a hundred evaluations a unit.
bool StraightRun(const std::array<Vec3, 4>& s) {
    const double length = Gap(s[0], s[3]);
    if (!(length > 0)) return false;
    const Vec3 direction = (s[3] - s[0]) / static_cast<float>(length);
    const double tolerance = 1e-5 * length + 1e-6;
    double before = 0;
    for (int i = 1; i <= 2; ++i) {
        const Vec3 v = s[i] - s[0];
        const double along = Dot(v, direction);
        if (Magnitude(v - static_cast<float>(along) * direction) > tolerance) return false;  // off the line
        if (along < before - tolerance || along > length + tolerance) return false;          // turns back
        before = along;
    }
    return true;
}

// Walks every segment in small steps and drops a point each time the walked distance since the
// previous point reaches the spacing; the distance carries over from one segment to the next.
// The walk is planned first, in whole numbers, so a far-away point is refused before any of it
// runs; the distances add up in double, so a long path keeps its precision.
std::vector<Sample> SampleEvenly(const BezierPath& bezier, float spacing, float accuracy,
                                 std::vector<float>& anchorWalked) {
    const int segments = bezier.NumSegments();
    std::vector<double> wanted(segments);
    double steps = 0;
    double net = 0;  // the control net's length: the curve is never longer
    for (int i = 0; i < bezier.NumAnchors(); ++i)
        if (!Finite(bezier.Anchor(i))) throw ContentError("a path's control points must be finite numbers");
    for (int seg = 0; seg < segments; ++seg) {
        const auto s = bezier.Segment(seg);
        // Handles placed from finite anchors overflow only when the anchors lie absurdly far apart.
        for (const Vec3& p : s)
            if (!Finite(p))
                throw ContentError(
                    bezier.Mode() == ControlMode::Explicit
                        ? "a path's control handles must be finite numbers"
                        : "the path is too long to sample: its control points lie too far apart");
        const double segmentNet = Gap(s[0], s[1]) + Gap(s[1], s[2]) + Gap(s[2], s[3]);
        wanted[seg] = StraightRun(s)
                          ? 1.0
                          : std::max(1.0, std::ceil((Gap(s[0], s[3]) + segmentNet * 0.5) * accuracy * 10));
        steps += wanted[seg];
        net += segmentNet;
    }
    // Also false for an infinite or NaN total, so nothing below can overflow a count.
    if (!(net / spacing < double(VertexPath::kMaxPoints - 2)))
        throw ContentError("the path is too long to sample: more than " +
                           std::to_string(VertexPath::kMaxPoints) + " points (raise its spacing)");
    if (!(steps <= double(VertexPath::kMaxWalkSteps)))
        throw ContentError("the path is too long to sample: more than " +
                           std::to_string(VertexPath::kMaxWalkSteps) + " steps (lower its accuracy)");
    std::vector<std::int64_t> divisions(segments);
    for (int seg = 0; seg < segments; ++seg) divisions[seg] = static_cast<std::int64_t>(wanted[seg]);

    anchorWalked.assign(segments + 1, 0.0f);
    std::vector<Sample> out;
    {
        const auto s = bezier.Segment(0);
        out.push_back({s[0], Normalized(BezierPath::Derivative(s, 0)), 0, 0});
    }
    Vec3 prev = out[0].point;
    double sinceLast = 0;
    double walked = 0;
    for (int seg = 0; seg < segments; ++seg) {
        const auto s = bezier.Segment(seg);
        anchorWalked[seg] = static_cast<float>(walked);
        float prevT = 0;
        for (std::int64_t k = 1; k <= divisions[seg]; ++k) {
            const float t = static_cast<float>(double(k) / double(divisions[seg]));
            const Vec3 p = BezierPath::Evaluate(s, t);
            const double step = Gap(prev, p);
            if (step > 0) {
                // Each multiple of the spacing reached within this step drops a point; counted,
                // not summed, so a step far longer than the spacing still ends.
                const auto drops = static_cast<std::int64_t>(std::floor((sinceLast + step) / spacing));
                for (std::int64_t j = 1; j <= drops; ++j) {
                    const double used = double(j) * spacing - sinceLast;
                    const float f = static_cast<float>(used / step);
                    const float at = prevT + (t - prevT) * f;
                    out.push_back({prev + (p - prev) * f, Normalized(BezierPath::Derivative(s, at)), seg,
                                   static_cast<float>(walked + used)});
                }
                sinceLast = std::max(0.0, sinceLast + step - double(drops) * spacing);
            }
            walked += step;
            prev = p;
            prevT = t;
        }
    }
    anchorWalked[segments] = static_cast<float>(walked);

    // The last anchor always ends the path; a sample that landed on it already gives way.
    const auto last = bezier.Segment(segments - 1);
    Sample end{last[3], Normalized(BezierPath::Derivative(last, 1)), segments - 1,
               static_cast<float>(walked)};
    if (out.size() > 1 && sinceLast < spacing * 1e-3)
        out.back() = end;
    else
        out.push_back(end);
    return out;
}

// Signed angle in degrees turning a into b about axis.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
    return std::atan2(Dot(axis, Cross(a, b)), Dot(a, b)) * kRad2Deg;
}

Vec3 AnyPerpendicular(const Vec3& v) {
    return Normalized(Cross(std::fabs(v.y) < 0.99f ? vec3::up : vec3::right, v));
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, float spacing, float accuracy)
    : isClosedLoop(bezier.IsClosed()), space(bezier.Space()), up(bezier.Up()) {
    assert(spacing > 0 && accuracy > 0);
    std::vector<float> anchorWalked;
    const std::vector<Sample> samples = SampleEvenly(bezier, spacing, accuracy, anchorWalked);
    const int n = static_cast<int>(samples.size());

    localPoints.resize(n);
    localTangents.resize(n);
    localNormals.resize(n);
    times.resize(n);
    cumulativeLengths.resize(n);
    for (int i = 0; i < n; ++i) {
        localPoints[i] = samples[i].point;
        localTangents[i] = samples[i].tangent;
        if (i > 0)
            cumulativeLengths[i] = cumulativeLengths[i - 1] + Distance(localPoints[i - 1], localPoints[i]);
    }
    // A handle lying on its anchor leaves no derivative there: take the chord instead.
    for (int i = 0; i < n; ++i) {
        if (localTangents[i] != vec3::zero) continue;
        localTangents[i] = Normalized(localPoints[std::min(i + 1, n - 1)] - localPoints[std::max(i - 1, 0)]);
        if (localTangents[i] == vec3::zero) localTangents[i] = vec3::forward;
    }
    length = cumulativeLengths[n - 1];
    for (int i = 0; i < n; ++i) times[i] = length > 0 ? cumulativeLengths[i] / length : 0;
    times[n - 1] = 1;

    if (space != PathSpace::XYZ) {
        for (int i = 0; i < n; ++i) {
            localNormals[i] = Normalized(Cross(up, localTangents[i]));
            if (localNormals[i] == vec3::zero) localNormals[i] = AnyPerpendicular(localTangents[i]);
        }
        return;
    }

    // Rotation-minimising frames by double reflection: the axis r (square to the tangent, up
    // at the start) is carried from point to point with the least possible turn about the path.
    Vec3 r = up - Dot(up, localTangents[0]) * localTangents[0];
    r = Magnitude(r) < 1e-4f ? AnyPerpendicular(localTangents[0]) : Normalized(r);
    localNormals[0] = Normalized(Cross(r, localTangents[0]));
    for (int i = 1; i < n; ++i) {
        const Vec3 v1 = localPoints[i] - localPoints[i - 1];
        const float c1 = Dot(v1, v1);
        if (c1 > 0) {
            const Vec3 rL = r - (2 / c1) * Dot(v1, r) * v1;
            const Vec3 tL = localTangents[i - 1] - (2 / c1) * Dot(v1, localTangents[i - 1]) * v1;
            const Vec3 v2 = localTangents[i] - tL;
            const float c2 = Dot(v2, v2);
            r = c2 > 0 ? rL - (2 / c2) * Dot(v2, rL) * v2 : rL;
        }
        const Vec3 t = localTangents[i];
        const Vec3 square = r - Dot(r, t) * t;
        if (Magnitude(square) > 1e-6f) r = Normalized(square);
        localNormals[i] = Normalized(Cross(r, t));
    }

    // Round a loop the carried frame comes back turned; spread that turn along the length so
    // the last normal meets the first.
    float closingTurn = 0;
    if (isClosedLoop) closingTurn = SignedAngle(localNormals[n - 1], localNormals[0], localTangents[0]);

    const int anchors = bezier.NumAnchors();
    for (int i = 0; i < n; ++i) {
        const Sample& s = samples[i];
        const float span = anchorWalked[s.segment + 1] - anchorWalked[s.segment];
        const float f = span > 0 ? Clamp01((s.walked - anchorWalked[s.segment]) / span) : 0;
        const float twist = Lerp(bezier.Twist(s.segment), bezier.Twist((s.segment + 1) % anchors), f);
        const float angle = closingTurn * times[i] + twist + bezier.NormalsAngle();
        if (angle != 0) localNormals[i] = Normalized(AngleAxis(angle, localTangents[i]) * localNormals[i]);
    }
}

Vec3 VertexPath::GetPoint(int index, const PathTransform& world) const {
    return world.TransformPoint(localPoints[index]);
}
Vec3 VertexPath::GetTangent(int index, const PathTransform& world) const {
    return world.TransformDirection(localTangents[index]);
}
Vec3 VertexPath::GetNormal(int index, const PathTransform& world) const {
    return world.TransformDirection(localNormals[index]);
}

float VertexPath::ApplyRule(float t, EndOfPathInstruction rule) {
    switch (rule) {
        case EndOfPathInstruction::Loop: {
            float w = t - std::floor(t);
            return w >= 1 ? 0 : w;  // a tiny negative t rounds up to 1
        }
        case EndOfPathInstruction::Reverse: {
            const float m = t - 2 * std::floor(t * 0.5f);
            return Clamp01(m <= 1 ? m : 2 - m);
        }
        case EndOfPathInstruction::Stop:
            break;
    }
    return Clamp01(t);
}

float VertexPath::TimeAtDistance(float distance, EndOfPathInstruction rule) const {
    return ApplyRule(ShareOf(distance), rule);
}

VertexPath::Between VertexPath::Locate(float t, EndOfPathInstruction rule) const {
    t = ApplyRule(t, rule);
    const int n = NumPoints();
    if (n == 1) return {0, 0, 0};
    int next = static_cast<int>(std::lower_bound(times.begin(), times.end(), t) - times.begin());
    next = std::clamp(next, 1, n - 1);
    const int prev = next - 1;
    const float gap = times[next] - times[prev];
    return {prev, next, gap > 0 ? Clamp01((t - times[prev]) / gap) : 0};
}

Vec3 VertexPath::Blend(const std::vector<Vec3>& data, const Between& b) {
    return Lerp(data[b.prev], data[b.next], b.blend);
}

Vec3 VertexPath::GetPointAtTime(float t, EndOfPathInstruction rule, const PathTransform& world) const {
    return world.TransformPoint(Blend(localPoints, Locate(t, rule)));
}

Vec3 VertexPath::GetDirectionAtTime(float t, EndOfPathInstruction rule, const PathTransform& world) const {
    return world.TransformDirection(Blend(localTangents, Locate(t, rule)));
}

Vec3 VertexPath::GetNormalAtTime(float t, EndOfPathInstruction rule, const PathTransform& world) const {
    return world.TransformDirection(Blend(localNormals, Locate(t, rule)));
}

Quat VertexPath::GetRotationAtTime(float t, EndOfPathInstruction rule, const PathTransform& world) const {
    const Between b = Locate(t, rule);
    return LookRotation(world.TransformDirection(Blend(localTangents, b)),
                        world.TransformDirection(Blend(localNormals, b)));
}

// The time queries apply the rule themselves, so the distance only needs turning into a share.
float VertexPath::ShareOf(float distance) const { return length > 0 ? distance / length : 0; }

Vec3 VertexPath::GetPointAtDistance(float d, EndOfPathInstruction rule, const PathTransform& world) const {
    return GetPointAtTime(ShareOf(d), rule, world);
}
Vec3 VertexPath::GetDirectionAtDistance(float d, EndOfPathInstruction rule,
                                        const PathTransform& world) const {
    return GetDirectionAtTime(ShareOf(d), rule, world);
}
Vec3 VertexPath::GetNormalAtDistance(float d, EndOfPathInstruction rule, const PathTransform& world) const {
    return GetNormalAtTime(ShareOf(d), rule, world);
}
Quat VertexPath::GetRotationAtDistance(float d, EndOfPathInstruction rule, const PathTransform& world) const {
    return GetRotationAtTime(ShareOf(d), rule, world);
}

}  // namespace engine
