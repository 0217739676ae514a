#pragma once
// Reading frames back and saving them, for screenshots and image tests.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
    const std::uint8_t* at(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// The bound read framebuffer's lower-left width x height pixels, turned the right way up.
RgbaImage ReadPixelsRgba(int width, int height);

// False with a one-line reason.
bool WritePngRgba(const std::string& file, const RgbaImage& image, std::string* error);

}  // namespace engine
