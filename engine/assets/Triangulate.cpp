/*
 * Cuts a simple outline into triangles by removing one convex, empty corner at a time. The signed
 * area first tells which way the outline runs, and the working list of indices is put in
 * counter-clockwise order, so the corner and containment tests need to handle only that case.
 * Results still index the caller's points.
 */
#include "engine/assets/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine::assets {

namespace {

// Twice the signed area of o, a, b: positive for a left turn, zero when they lie on a line.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Needs a, b, c counter-clockwise. Points on an edge count as inside, so they block an ear.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

}  // namespace

float SignedArea(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[(i + 1) % polygon.size()];
        // For the unit square (0,0), (1,0), (1,1), (0,1) the terms are 0, 1, 1, 0, giving an area
        // of 1.
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f;
}

std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<Vec2>& polygon) {
    std::vector<std::array<int, 3>> out;
    const float area = SignedArea(polygon);
    if (polygon.size() < 3 || std::abs(area) < 1e-9f) return out;
    std::vector<int> left(polygon.size());
    std::iota(left.begin(), left.end(), 0);
    // A clockwise square becomes 3, 2, 1, 0 and yields {0, 3, 2} and then {2, 1, 0}.
    if (area < 0) std::reverse(left.begin(), left.end());

    // Each pass clips one ear; a pass that finds none means the outline crosses itself, and
    // whatever is left is dropped rather than covered wrongly.
    while (left.size() > 3) {
        bool clipped = false;
        const std::size_t n = left.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            int ia = left[(i + n - 1) % n], ib = left[i], ic = left[(i + 1) % n];
            const Vec2 &a = polygon[static_cast<std::size_t>(ia)], &b = polygon[static_cast<std::size_t>(ib)],
                       &c = polygon[static_cast<std::size_t>(ic)];
            float turn = Cross(a, b, c);
            if (turn < 0) continue;  // reflex corner
            bool empty = true;
            for (int j : left) {
                if (j == ia || j == ib || j == ic) continue;
                const Vec2& p = polygon[static_cast<std::size_t>(j)];
                // A repeated point sitting on one of the ear's own corners must not block it.
                if (p == a || p == b || p == c) continue;
                if (InTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            if (turn > 0) out.push_back({ia, ib, ic});  // a straight corner just goes
            // The erase makes i and n stale; setting clipped ends this scan, and the next pass
            // starts with the shorter list.
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) return out;
    }
    if (Cross(polygon[static_cast<std::size_t>(left[0])], polygon[static_cast<std::size_t>(left[1])],
              polygon[static_cast<std::size_t>(left[2])]) > 0)
        out.push_back({left[0], left[1], left[2]});
    return out;
}

}  // namespace engine::assets
