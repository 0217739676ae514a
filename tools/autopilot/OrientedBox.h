#pragma once
// A box in world space with its own axes: the shape of every trigger the autopilot looks out
// for, and of the jet itself.

#include "engine/math/Math.h"

namespace engine {
class Object;
class BoxCollider;
}  // namespace engine

namespace tools {

struct OrientedBox {
    engine::Vec3 centre{0, 0, 0};
    engine::Vec3 axis[3]{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};  // unit, right-handed or not
    engine::Vec3 half{0.5f, 0.5f, 0.5f};

    // The box collider on its object's world placement (scale included).
    static OrientedBox Of(const engine::BoxCollider& box);
    static OrientedBox At(const engine::Vec3& centre, const engine::Quat& rotation, const engine::Vec3& half);

    // The same box grown (or shrunk, for a negative margin) by margin on every side.
    OrientedBox Grown(float margin) const;
    // The axis-aligned bounds, for the survey's grid.
    void Bounds(engine::Vec3& lo, engine::Vec3& hi) const;
};

// Separating-axis test; touching faces count as overlapping.
bool Overlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace tools
