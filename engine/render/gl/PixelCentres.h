#pragma once
// Whether a shape can make a fragment at all: without multisampling a triangle makes one only
// where it covers a pixel's centre, so a shape whose outline on the screen holds no centre costs
// the renderer's submitting thread its vertices and setup for nothing.

#include <cmath>

#include "engine/math/Math.h"

namespace engine {

// True when a box of window pixels from lo to hi holds no pixel centre, with room for more than
// the renderer's snapping of vertices to its sub-pixel grid.
inline bool BoxMissesPixelCentres(const Vec2& lo, const Vec2& hi) {
    constexpr float kMargin = 1.0f / 64;
    auto none = [](float a, float b) { return std::floor(b - 0.5f) < std::ceil(a - 0.5f); };
    return none(lo.x - kMargin, hi.x + kMargin) || none(lo.y - kMargin, hi.y + kMargin);
}

// True when the convex hull of these clip-space points holds no pixel centre of a viewport of
// that size. False when a point lies near or behind the eye (its outline is unbounded there).
inline bool MissesPixelCentres(const Vec4* clip, int count, const Vec2& viewport) {
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (int k = 0; k < count; ++k) {
        const Vec4& p = clip[k];
        if (p.w < 1e-3f) return false;
        Vec2 px = (Vec2(p) / p.w * 0.5f + 0.5f) * viewport;
        lo = glm::min(lo, px);
        hi = glm::max(hi, px);
    }
    return BoxMissesPixelCentres(lo, hi);
}

// The same for the parallelogram centre +- dx +- dy in clip space. A billboard facing the eye has
// its corners at the centre's depth: then one division does for all four (off by a millionth of
// the centre's place, far under the margin). Otherwise its corners, as above.
inline bool MissesPixelCentres(const Vec4& centre, const Vec4& dx, const Vec4& dy, const Vec2& viewport) {
    const float dw = std::abs(dx.w) + std::abs(dy.w);
    if (!(dw <= 1e-6f * centre.w)) {
        const Vec4 corners[4] = {centre + dx + dy, centre + dx - dy, centre - dx + dy, centre - dx - dy};
        return MissesPixelCentres(corners, 4, viewport);
    }
    if (centre.w - dw < 1e-3f) return false;
    const float toPixels = 0.5f / centre.w;
    const Vec2 c = (Vec2(centre) * toPixels + 0.5f) * viewport;
    const Vec2 reach = (glm::abs(Vec2(dx)) + glm::abs(Vec2(dy))) * toPixels * viewport;
    return BoxMissesPixelCentres(c - reach, c + reach);
}

// For a sprite that lights only the disc inside its quad (nothing beyond it): true when the
// ellipse about centre with half-axes dx and dy in clip space, along the screen's axes, holds no
// pixel centre, with the same margin as above. Shapes turned on the screen or deep in it are
// taken as their whole parallelogram.
inline bool DiscMissesPixelCentres(const Vec4& centre, const Vec4& dx, const Vec4& dy, const Vec2& viewport) {
    const float dw = std::abs(dx.w) + std::abs(dy.w);
    const bool alongAxes =
        std::abs(dx.y) <= 1e-4f * std::abs(dx.x) && std::abs(dy.x) <= 1e-4f * std::abs(dy.y);
    if (!(dw <= 1e-6f * centre.w) || centre.w - dw < 1e-3f || !alongAxes || dx.x == 0 || dy.y == 0)
        return MissesPixelCentres(centre, dx, dy, viewport);
    const float toPixels = 0.5f / centre.w;
    const Vec2 c = (Vec2(centre) * toPixels + 0.5f) * viewport;
    const Vec2 axes = Vec2(std::abs(dx.x), std::abs(dy.y)) * toPixels * viewport;
    // The nearest centre along each axis is the nearest of all; brought the margin closer.
    constexpr float kMargin = 1.0f / 64;
    const Vec2 gap = glm::max(glm::abs(c - (glm::floor(c) + 0.5f)) - kMargin, Vec2(0)) / axes;
    return glm::dot(gap, gap) > 1;
}

}  // namespace engine
