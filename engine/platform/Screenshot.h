#pragma once
// Reading the frame back and saving it as a PNG, for --screenshot and image tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;  // rows from the top, 3 bytes a pixel
};

// The current GL context's draw framebuffer (before the swap), turned the right way up.
RgbImage ReadFramebuffer(int width, int height);

// False with a one-line reason.
bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string* error);

}  // namespace engine
