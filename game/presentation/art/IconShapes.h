#pragma once
// Small 2D shape tests for painting icons and interface sprites with PaintTexture: points are
// in [-1, 1] x [-1, 1], y up. Each answers "is p inside", or a distance for soft edges.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/math/Math.h"

namespace game::art::shapes {

using engine::Colour;
using engine::Vec2;

inline constexpr Colour kClear{0, 0, 0, 0};
inline constexpr Colour kWhite{1, 1, 1, 1};

inline Colour Mix(const Colour& a, const Colour& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

inline Colour WithAlpha(Colour c, float a) {
    c.a = std::clamp(a, 0.0f, 1.0f);
    return c;
}

// Even-odd rule.
inline bool InPolygon(Vec2 p, const Vec2* poly, std::size_t n) {
    bool in = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 &a = poly[i], &b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}
inline bool InPolygon(Vec2 p, const std::vector<Vec2>& poly) {
    return InPolygon(p, poly.data(), poly.size());
}
// A corner list written in place: no vector is made for each of the many samples of a picture.
inline bool InPolygon(Vec2 p, std::initializer_list<Vec2> poly) {
    return InPolygon(p, poly.begin(), poly.size());
}

inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Distance from p to the segment a-b.
inline float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(ap - ab * t);
}

// A stroke of that half-width along a-b with round ends.
inline bool InCapsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    return SegmentDistance(p, a, b) <= halfWidth;
}

// Signed distance to a rectangle of half-size h centred on c with corners rounded by r
// (negative inside).
inline float RoundedBoxDistance(Vec2 p, Vec2 c, Vec2 h, float r) {
    Vec2 q{std::abs(p.x - c.x) - h.x + r, std::abs(p.y - c.y) - h.y + r};
    Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

// Angle of p about the origin in degrees, 0 at the top, growing clockwise, in [0, 360).
inline float ClockAngle(Vec2 p) {
    float a = std::atan2(p.x, p.y) * engine::kRad2Deg;
    return a < 0 ? a + 360 : a;
}

// A small jet seen from above, nose up, filling most of the square.
inline const std::vector<Vec2>& JetOutline() {
    static const std::vector<Vec2> outline = {{0, 0.92f},       {0.16f, 0.30f},   {0.86f, -0.42f},
                                              {0.86f, -0.60f},  {0.22f, -0.42f},  {0.30f, -0.82f},
                                              {-0.30f, -0.82f}, {-0.22f, -0.42f}, {-0.86f, -0.60f},
                                              {-0.86f, -0.42f}, {-0.16f, 0.30f}};
    return outline;
}

}  // namespace game::art::shapes
