/*
 * Reads the frame from OpenGL into tightly packed RGB rows and writes such an image as a PNG.
 * OpenGL delivers the bottom row first, so the rows are reversed in between.
 */
#include "engine/platform/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace engine {

RgbImage ReadFramebuffer(int width, int height) {
    RgbImage image;
    image.width = width, image.height = height;
    std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // The default alignment of 4 pads rows: at width 5 a row has 15 bytes but would take 16,
    // running past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgb.resize(bottomUp.size());
    // At height 3, output row 0 comes from row 2 of the buffer.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.rgb.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    return image;
}

bool WritePng(const std::filesystem::path& file, const RgbImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0) {
        if (error) *error = "no picture to write to '" + file.string() + "'";
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 3, image.rgb.data(), image.width * 3)) {
        if (error) *error = "cannot write '" + file.string() + "'";
        return false;
    }
    return true;
}

}  // namespace engine
