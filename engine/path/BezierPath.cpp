#include "engine/path/BezierPath.h"

#include <cassert>
#include <cmath>

namespace engine {

BezierPath::BezierPath(std::vector<Vec3> anchors, bool closed, PathSpace space)
    : anchors_(std::move(anchors)), closed_(closed), space_(space) {
    assert(anchors_.size() >= 2 && "a path needs two anchors");
    for (Vec3& a : anchors_) a = Flatten(a);
    twists_.assign(anchors_.size(), 0.0f);
    PlaceAutomaticControls();
}

void BezierPath::SetControlPoints(std::vector<Vec3> controls) {
    assert(static_cast<int>(controls.size()) == 2 * NumSegments());
    controls_ = std::move(controls);
    for (Vec3& c : controls_) c = Flatten(c);
    mode_ = ControlMode::Explicit;
}

void BezierPath::SetAutomatic(float handleShare) {
    handleShare_ = handleShare;
    mode_ = ControlMode::Automatic;
    PlaceAutomaticControls();
}

void BezierPath::SetTwist(int anchor, float degrees) { twists_[anchor] = degrees; }

void BezierPath::SetUp(const Vec3& up) { up_ = Normalized(up); }

Vec3 BezierPath::Up() const {
    switch (space_) {
        case PathSpace::XY:
            return vec3::back;  // towards a viewer looking along +z
        case PathSpace::XZ:
            return vec3::up;
        case PathSpace::XYZ:
            break;
    }
    return up_;
}

std::array<Vec3, 4> BezierPath::Segment(int i) const {
    const int n = NumAnchors();
    return {anchors_[i], controls_[2 * i], controls_[2 * i + 1], anchors_[(i + 1) % n]};
}

Vec3 BezierPath::Evaluate(const std::array<Vec3, 4>& s, float t) {
    const float u = 1 - t;
    return u * u * u * s[0] + 3 * u * u * t * s[1] + 3 * u * t * t * s[2] + t * t * t * s[3];
}

Vec3 BezierPath::Derivative(const std::array<Vec3, 4>& s, float t) {
    const float u = 1 - t;
    return 3 * u * u * (s[1] - s[0]) + 6 * u * t * (s[2] - s[1]) + 3 * t * t * (s[3] - s[2]);
}

// Each handle points along the bisector of the turn at its anchor, with a length in proportion
// to the distance to the neighbour it faces, so long and short segments both stay smooth.
void BezierPath::PlaceAutomaticControls() {
    const int n = NumAnchors();
    const int segments = NumSegments();
    controls_.assign(2 * segments, vec3::zero);
    auto hasPrev = [&](int i) { return closed_ || i > 0; };
    auto hasNext = [&](int i) { return closed_ || i < n - 1; };

    for (int i = 0; i < n; ++i) {
        const Vec3 a = anchors_[i];
        Vec3 dir = vec3::zero;
        float prevDist = 0, nextDist = 0;
        if (hasPrev(i)) {
            const Vec3 toPrev = anchors_[(i - 1 + n) % n] - a;
            dir -= Normalized(toPrev);
            prevDist = Magnitude(toPrev);
        }
        if (hasNext(i)) {
            const Vec3 toNext = anchors_[(i + 1) % n] - a;
            dir += Normalized(toNext);
            nextDist = Magnitude(toNext);
        }
        dir = Normalized(dir);
        if (hasPrev(i)) controls_[2 * ((i - 1 + n) % n) + 1] = a - dir * prevDist * handleShare_;
        if (hasNext(i)) controls_[2 * i] = a + dir * nextDist * handleShare_;
    }

    if (closed_) return;
    // Open ends: aim the end handle at the neighbour's handle, which keeps the end segment
    // free of a kink; a two-anchor path is a straight line.
    if (n == 2) {
        controls_[0] = Lerp(anchors_[0], anchors_[1], 1.0f / 3);
        controls_[1] = Lerp(anchors_[0], anchors_[1], 2.0f / 3);
        return;
    }
    controls_[0] = (anchors_[0] + controls_[1]) * 0.5f;
    controls_[2 * segments - 1] = (anchors_[n - 1] + controls_[2 * segments - 2]) * 0.5f;
}

Vec3 BezierPath::Flatten(Vec3 p) const {
    if (space_ == PathSpace::XY) p.z = 0;
    if (space_ == PathSpace::XZ) p.y = 0;
    return p;
}

}  // namespace engine
