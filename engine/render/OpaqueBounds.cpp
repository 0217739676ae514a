/*
 * Finds the box around texels with non-zero alpha, then halves it level by level down to 1 by 1.
 * High edges are exclusive and y counts up from the last row. Non-positive sizes or a short buffer
 * give no levels.
 */
#include "engine/render/OpaqueBounds.h"

#include <algorithm>
#include <cstddef>

namespace engine {

std::vector<TexelBox> OpaqueBounds(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<TexelBox> levels;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4)
        return levels;
    // Starts inside out, so the first texel found sets all four sides.
    TexelBox box{width, height, 0, 0, width, height};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)) *
                         4 +
                     3] != 0) {
                int up = height - 1 - y;
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x + 1);
                box.y0 = std::min(box.y0, up);
                box.y1 = std::max(box.y1, up + 1);
            }
    levels.push_back(box);
    while (box.width > 1 || box.height > 1) {
        // A texel of the next level is made from texels 2i and 2i + 1 of this one.
        TexelBox next;
        next.width = std::max(1, box.width / 2);
        next.height = std::max(1, box.height / 2);
        if (!box.empty()) {
            // The clamp covers odd sizes: at width 5, texel 4 maps to 2, but the next level is 2
            // wide, so it becomes 1.
            next.x0 = std::min(box.x0 / 2, next.width - 1);
            next.x1 = std::min((box.x1 - 1) / 2 + 1, next.width);
            next.y0 = std::min(box.y0 / 2, next.height - 1);
            next.y1 = std::min((box.y1 - 1) / 2 + 1, next.height);
        }
        box = next;
        levels.push_back(box);
    }
    return levels;
}

}  // namespace engine
