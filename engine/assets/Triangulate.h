#pragma once
// Triangles covering a simple polygon (no holes, no self-crossings), by ear clipping. Outlines
// here are a handful of points (wing shapes, hull sections), so the quadratic cost is nothing.

#include <array>
#include <vector>

#include "engine/math/Math.h"

namespace engine::assets {

// Signed area in the x-y plane: positive when the points run counter-clockwise.
float SignedArea(const std::vector<Vec2>& polygon);

// Index triples into polygon, each counter-clockwise in x-y whichever way the outline runs.
// Fewer than three points, or a degenerate outline, gives no triangles.
std::vector<std::array<int, 3>> TriangulatePolygon(const std::vector<Vec2>& polygon);

}  // namespace engine::assets
