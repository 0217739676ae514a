#pragma once
// Where a path's object stands in the world: the vertex path is stored in the object's local
// frame and carried into the world by this placement.

#include "engine/math/Math.h"

namespace engine {

struct PathTransform {
    Vec3 position = vec3::zero;
    Quat rotation = kIdentity;
    Vec3 scale = vec3::one;

    Vec3 TransformPoint(const Vec3& p) const { return position + rotation * (scale * p); }
    // Scaled and turned, then unit length again.
    Vec3 TransformDirection(const Vec3& d) const { return Normalized(rotation * (scale * d)); }
};

}  // namespace engine
