#pragma once
// A smooth path through anchor points, made of cubic Bezier segments. Segment i runs from
// anchor i to anchor i + 1 (a closed path adds one segment from the last anchor back to the
// first). Its two inner control points are either placed automatically from the neighbouring
// anchors or given explicitly, two per segment.

#include <array>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class PathSpace { XYZ = 0, XY = 1, XZ = 2 };

enum class ControlMode { Automatic = 0, Explicit = 1 };

class BezierPath {
public:
    // Needs at least two anchors. In a flat space the anchors are projected onto its plane.
    explicit BezierPath(std::vector<Vec3> anchors, bool closed = false, PathSpace space = PathSpace::XYZ);

    // Two control points per segment: leaving anchor i, then arriving at anchor i + 1.
    // Switches the path to explicit control points.
    void SetControlPoints(std::vector<Vec3> controls);
    // Back to automatic control points, whose handle length is this share of the distance to
    // the neighbouring anchor.
    void SetAutomatic(float handleShare = 0.3f);

    // Turn of the normal about the tangent at an anchor, in degrees; blended along each segment.
    void SetTwist(int anchor, float degrees);
    float Twist(int anchor) const { return twists_[anchor]; }
    // Turn of the normal added everywhere, in degrees.
    void SetNormalsAngle(float degrees) { normalsAngle_ = degrees; }
    float NormalsAngle() const { return normalsAngle_; }

    // Up direction of the whole path; flat spaces use the normal of their plane.
    void SetUp(const Vec3& up);
    Vec3 Up() const;

    int NumAnchors() const { return static_cast<int>(anchors_.size()); }
    int NumSegments() const { return closed_ ? NumAnchors() : NumAnchors() - 1; }
    const Vec3& Anchor(int i) const { return anchors_[i]; }
    bool IsClosed() const { return closed_; }
    PathSpace Space() const { return space_; }
    ControlMode Mode() const { return mode_; }

    // The four control points of a segment.
    std::array<Vec3, 4> Segment(int i) const;

    static Vec3 Evaluate(const std::array<Vec3, 4>& s, float t);
    static Vec3 Derivative(const std::array<Vec3, 4>& s, float t);

private:
    void PlaceAutomaticControls();
    Vec3 Flatten(Vec3 p) const;

    std::vector<Vec3> anchors_;
    std::vector<Vec3> controls_;  // 2 per segment
    std::vector<float> twists_;   // degrees, one per anchor
    bool closed_;
    PathSpace space_;
    ControlMode mode_ = ControlMode::Automatic;
    float handleShare_ = 0.3f;
    float normalsAngle_ = 0;
    Vec3 up_ = vec3::up;
};

}  // namespace engine
