#pragma once
// A real window with a GL context and no display: SDL's offscreen driver. Tests skip when this
// machine cannot make one.

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace test {

inline void UseOffscreenVideo() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

inline std::filesystem::path TempFile(const std::string& name) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    auto dir = std::filesystem::path(STARLANE_TEST_TMP) / "platform" /
               (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::create_directories(dir);
    return dir / name;
}

struct Png {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top, 3 bytes a pixel
    bool ok() const { return width > 0; }
    // 0-255 per channel, row 0 at the top.
    glm::ivec3 At(int x, int y) const {
        const auto* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

inline Png ReadPng(const std::filesystem::path& file) {
    Png png;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &png.width, &png.height, &channels, 3);
    if (!data) return {};
    png.rgb.assign(data, data + static_cast<std::size_t>(png.width) * png.height * 3);
    stbi_image_free(data);
    return png;
}

// GL may round a channel either way.
inline ::testing::AssertionResult Shows(glm::ivec3 pixel, engine::Colour c) {
    glm::ivec3 want(glm::round(glm::vec3(c.r, c.g, c.b) * 255.0f));
    glm::ivec3 d = glm::abs(pixel - want);
    if (d.x <= 1 && d.y <= 1 && d.z <= 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << pixel.x << ", " << pixel.y << ", " << pixel.z << "), wanted (" << want.x << ", "
           << want.y << ", " << want.z << ")";
}

}  // namespace test
