#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/OpaqueBounds.h"

using engine::OpaqueBounds;
using engine::TexelBox;

namespace {

// width x height texels, transparent but for the listed ones (column, row from the top). The
// transparent ones are coloured: only alpha counts.
std::vector<std::uint8_t> Texels(int width, int height, std::vector<std::pair<int, int>> opaque) {
    std::vector<std::uint8_t> px;
    for (int i = 0; i < width * height; ++i) px.insert(px.end(), {200, 100, 50, 0});
    for (auto [x, y] : opaque) px[static_cast<std::size_t>(y * width + x) * 4 + 3] = 1;
    return px;
}

struct BoundsCase {
    const char* name;
    int width, height;
    std::vector<std::pair<int, int>> opaque;
    std::vector<TexelBox> levels;  // x0, y0, x1, y1 (rows from the bottom), width, height
};

class OpaqueBoundsCases : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(OpaqueBoundsCases, HoldEveryTexelNotFullyTransparentAtEveryLevel) {
    const BoundsCase& c = GetParam();
    std::vector<TexelBox> got = OpaqueBounds(Texels(c.width, c.height, c.opaque), c.width, c.height);
    ASSERT_EQ(got.size(), c.levels.size());
    for (std::size_t l = 0; l < got.size(); ++l) {
        const TexelBox &g = got[l], &w = c.levels[l];
        EXPECT_EQ(g.width, w.width) << "level " << l;
        EXPECT_EQ(g.height, w.height) << "level " << l;
        EXPECT_EQ(g.empty(), w.empty()) << "level " << l;
        if (!w.empty()) {
            EXPECT_EQ(g.x0, w.x0) << "level " << l;
            EXPECT_EQ(g.y0, w.y0) << "level " << l;
            EXPECT_EQ(g.x1, w.x1) << "level " << l;
            EXPECT_EQ(g.y1, w.y1) << "level " << l;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, OpaqueBoundsCases,
    ::testing::Values(
        BoundsCase{"OneTexel",
                   8,
                   8,
                   {{5, 2}},
                   {{5, 5, 6, 6, 8, 8}, {2, 2, 3, 3, 4, 4}, {1, 1, 2, 2, 2, 2}, {0, 0, 1, 1, 1, 1}}},
        BoundsCase{"AShapeInTheMiddle",
                   8,
                   4,
                   {{2, 1}, {5, 2}},
                   {{2, 1, 6, 3, 8, 4}, {1, 0, 3, 2, 4, 2}, {0, 0, 2, 1, 2, 1}, {0, 0, 1, 1, 1, 1}}},
        // Odd sizes halve rounding down; a column left over stays in the last texel (too big a
        // box is only ever safe).
        BoundsCase{"OddSizes", 5, 3, {{4, 0}}, {{4, 2, 5, 3, 5, 3}, {1, 0, 2, 1, 2, 1}, {0, 0, 1, 1, 1, 1}}},
        BoundsCase{"Nothing", 4, 4, {}, {{0, 0, 0, 0, 4, 4}, {0, 0, 0, 0, 2, 2}, {0, 0, 0, 0, 1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpaqueBounds, PixelsShortOfTheSizeGiveNoLevels) {
    EXPECT_TRUE(OpaqueBounds(std::vector<std::uint8_t>(4 * 4 * 4 - 1), 4, 4).empty());
    EXPECT_TRUE(OpaqueBounds({}, 0, 0).empty());
}

}  // namespace
