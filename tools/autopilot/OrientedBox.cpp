/*
 * Builds boxes from a centre, a rotation and half sizes, or from a collider, and tests two of them
 * for overlap by looking for an axis that separates them. The axes must stay perpendicular and of
 * unit length, since sizes are measured along them.
 */
#include "tools/autopilot/OrientedBox.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"

namespace tools {

using engine::Vec3;

OrientedBox OrientedBox::At(const Vec3& centre, const engine::Quat& rotation, const Vec3& half) {
    OrientedBox b;
    b.centre = centre;
    b.axis[0] = rotation * Vec3{1, 0, 0};
    b.axis[1] = rotation * Vec3{0, 1, 0};
    b.axis[2] = rotation * Vec3{0, 0, 1};
    b.half = half;
    return b;
}

OrientedBox OrientedBox::Of(const engine::BoxCollider& box) {
    const engine::Object& o = box.object();
    const Vec3 scale = o.lossyScale();
    OrientedBox b = At(o.TransformPoint(box.centre), o.rotation(), glm::abs(box.size * scale) * 0.5f);
    return b;
}

OrientedBox OrientedBox::Grown(float margin) const {
    OrientedBox b = *this;
    // A negative margin shrinks the box, but never past a point: a half size of 0.3 with -0.4
    // gives 0.
    b.half = glm::max(half + Vec3{margin, margin, margin}, Vec3{0, 0, 0});
    return b;
}

void OrientedBox::Bounds(Vec3& lo, Vec3& hi) const {
    // Adds up each axis's reach along the world axes, so a turned box gets wider bounds.
    const Vec3 extent = glm::abs(axis[0]) * half.x + glm::abs(axis[1]) * half.y + glm::abs(axis[2]) * half.z;
    lo = centre - extent;
    hi = centre + extent;
}

bool Overlap(const OrientedBox& a, const OrientedBox& b) {
    const Vec3 d = b.centre - a.centre;
    auto separated = [&](const Vec3& axis) {
        const float len2 = glm::dot(axis, axis);
        // Near-parallel edges give a cross product close to zero, where rounding could fake a gap.
        if (len2 < 1e-10f) return false;  // parallel edges: covered by the face axes
        const float ra = a.half.x * std::abs(glm::dot(a.axis[0], axis)) +
                         a.half.y * std::abs(glm::dot(a.axis[1], axis)) +
                         a.half.z * std::abs(glm::dot(a.axis[2], axis));
        const float rb = b.half.x * std::abs(glm::dot(b.axis[0], axis)) +
                         b.half.y * std::abs(glm::dot(b.axis[1], axis)) +
                         b.half.z * std::abs(glm::dot(b.axis[2], axis));
        // Both sides scale with the axis length, so it needs no normalising. Boxes that just touch
        // count as overlapping.
        return std::abs(glm::dot(d, axis)) > ra + rb;
    };
    for (const Vec3& axis : a.axis)
        if (separated(axis)) return false;
    for (const Vec3& axis : b.axis)
        if (separated(axis)) return false;
    for (const Vec3& x : a.axis)
        for (const Vec3& y : b.axis)
            if (separated(glm::cross(x, y))) return false;
    return true;
}

}  // namespace tools
