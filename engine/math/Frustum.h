#pragma once
// The six planes of a view-projection's clip volume, in world space: a point p is inside when
// dot(plane, (p, 1)) >= 0 for all of them.

#include <array>

#include "engine/math/Math.h"

namespace engine {

struct Frustum {
    std::array<Vec4, 6> planes{};  // left, right, bottom, top, near, far; unit normals

    static Frustum Of(const Mat4& viewProjection) {
        const Mat4& m = viewProjection;
        auto row = [&](int i) { return Vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
        Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        Frustum f{{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2}};
        for (Vec4& p : f.planes) p /= glm::length(Vec3(p));
        return f;
    }
    // False only when the whole sphere lies outside one plane.
    bool Touches(const Vec3& centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

}  // namespace engine
