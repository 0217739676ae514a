/*
 * Derives corners from a stored centre and size, and grows the box by rebuilding both from its
 * widened corners.
 */
#pragma once
// An axis-aligned box: centre and size.

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 center{0, 0, 0};
    Vec3 size{0, 0, 0};
    Vec3 min() const { return center - size * 0.5f; }
    Vec3 max() const { return center + size * 0.5f; }
    Vec3 extents() const { return size * 0.5f; }
    // Points on a face count as inside.
    bool Contains(const Vec3& p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    void Encapsulate(const Vec3& p) {
        // A default box given (2, 0, 0) gets centre (1, 0, 0) and size (2, 0, 0): the origin stays
        // included.
        Vec3 lo = glm::min(min(), p), hi = glm::max(max(), p);
        center = (lo + hi) * 0.5f;
        size = hi - lo;
    }
};

}  // namespace engine
