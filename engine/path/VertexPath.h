#pragma once
// A Bezier path sampled into points at an even spacing. The per-point data are plain arrays in
// the path's local frame, indexed 0 to NumPoints() - 1, so mesh builders and movers can walk
// them directly. A closed loop ends on a copy of its first point.
//
// Lengths are measured along the sampled points in local units (world units while the path's
// object has scale 1).

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/path/BezierPath.h"
#include "engine/path/PathTransform.h"

namespace engine {

// What happens to a distance or fraction past either end of the path.
enum class EndOfPathInstruction { Loop = 0, Reverse = 1, Stop = 2 };

class VertexPath {
public:
    // spacing: distance between neighbouring points (the last step may be shorter).
    // accuracy: the curve is walked in accuracy x 10 steps per unit of length; higher places
    // the points more exactly.
    // Throws ContentError for a control point that is not finite, or for a path so long that
    // it would need more than kMaxPoints points or kMaxWalkSteps steps of the walk.
    VertexPath(const BezierPath& bezier, float spacing, float accuracy);

    static constexpr std::int64_t kMaxPoints = 1'000'000;
    static constexpr std::int64_t kMaxWalkSteps = 20'000'000;

    std::vector<Vec3> localPoints;
    std::vector<Vec3> localTangents;       // unit, along the direction of travel
    std::vector<Vec3> localNormals;        // unit, square to the tangent: the path's side
    std::vector<float> times;              // share of the length: 0 at the first point, 1 at the last
    std::vector<float> cumulativeLengths;  // 0 at the first point, length at the last
    float length = 0;
    bool isClosedLoop = false;
    PathSpace space = PathSpace::XYZ;
    Vec3 up = vec3::up;  // one up direction for the whole path

    int NumPoints() const { return static_cast<int>(localPoints.size()); }
    bool operator==(const VertexPath&) const = default;

    Vec3 GetPoint(int index, const PathTransform& world = {}) const;
    Vec3 GetTangent(int index, const PathTransform& world = {}) const;
    Vec3 GetNormal(int index, const PathTransform& world = {}) const;

    // The travelled distance, as a share of the length, under the rule: wrapped into [0, 1),
    // run back and forth, or clamped to [0, 1].
    float TimeAtDistance(float distance, EndOfPathInstruction rule) const;
    static float ApplyRule(float t, EndOfPathInstruction rule);

    // Queries at a fraction t of the length, between neighbouring points.
    Vec3 GetPointAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                        const PathTransform& world = {}) const;
    Vec3 GetDirectionAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                            const PathTransform& world = {}) const;
    Vec3 GetNormalAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                         const PathTransform& world = {}) const;
    // Forward along the direction, up along the normal.
    Quat GetRotationAtTime(float t, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                           const PathTransform& world = {}) const;

    // The same at a travelled distance.
    Vec3 GetPointAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                            const PathTransform& world = {}) const;
    Vec3 GetDirectionAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                                const PathTransform& world = {}) const;
    Vec3 GetNormalAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                             const PathTransform& world = {}) const;
    Quat GetRotationAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop,
                               const PathTransform& world = {}) const;

private:
    struct Between {
        int prev, next;
        float blend;
    };
    Between Locate(float t, EndOfPathInstruction rule) const;
    static Vec3 Blend(const std::vector<Vec3>& data, const Between& b);
    float ShareOf(float distance) const;  // before any end-of-path rule
};

}  // namespace engine
