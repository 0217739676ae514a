#pragma once
// A screen rectangle in pixels, origin bottom-left like the pointer.

#include "engine/math/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    Vec2 centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Left and bottom edges belong to the rect, right and top ones to its neighbour, so two
    // rects that share an edge never both claim a point on it.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine
