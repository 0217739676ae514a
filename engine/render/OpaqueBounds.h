#pragma once
// The part of a picture that is not fully transparent, as a box of texels at each of its mipmap
// levels. Drawn with ordinary alpha blending, a sample of nothing but transparent texels leaves
// the pixel as it was, so the pixels that can only sample outside the box need not be drawn.

#include <cstdint>
#include <vector>

namespace engine {

// Texels [x0, x1) x [y0, y1) of one level, rows counted from the bottom (as GL counts them);
// empty when x0 >= x1. width, height: the level's size.
struct TexelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int width = 0, height = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// RGBA, rows from the top. One box a level, level 0 first, each level half the one before
// (rounded down, at least one texel) down to 1 x 1, as GL sizes them. A level's box holds every
// texel made from a texel of the box before, so it is right whatever mean made the levels.
std::vector<TexelBox> OpaqueBounds(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace engine
