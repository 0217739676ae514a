#pragma once
// Whether a point or spot light can add anything to a box of a placed mesh: its share falls to
// exactly nothing at its range, so a light whose range stops short of the box takes none of the
// mesh's light places and none of its per-pixel cost. A planet with rings has a bounding sphere
// that holds the track; the box of its body alone lies far from the jet's lights.

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

// The box runs from low to high in the mesh's own space. Only exact for transforms whose axes
// stay at right angles (rotation and scale along the mesh's axes); for any other it says yes.
inline bool LightReachesBox(const Vec3& light, float range, const Mat4& localToWorld, const Vec3& low,
                            const Vec3& high) {
    const Vec3 centre = Vec3(localToWorld * Vec4(0.5f * (low + high), 1));
    const Vec3 half = 0.5f * (high - low);
    const Vec3 offset = light - centre;
    Vec3 axes[3];
    float outside = 0, size = glm::length(centre) + glm::length(light);
    for (int k = 0; k < 3; ++k) {
        const Vec3 axis = Vec3(localToWorld[k]);
        const float length = glm::length(axis);
        if (length < 1e-12f) return true;
        axes[k] = axis / length;
        const float reach = length * half[k];
        const float beyond = std::max(std::abs(glm::dot(offset, axes[k])) - reach, 0.0f);
        outside += beyond * beyond;
        size += reach;
    }
    constexpr float kSquare = 1e-4f;
    for (int k = 0; k < 3; ++k)
        if (std::abs(glm::dot(axes[k], axes[(k + 1) % 3])) > kSquare) return true;
    // The fragments' positions are interpolated in floats: a little over the box and the range.
    const float margin = 0.01f * range + 1e-4f * size;
    return outside < (range + margin) * (range + margin);
}

}  // namespace engine
