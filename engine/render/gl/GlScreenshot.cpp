/*
 * Pixels are read from the bound framebuffer into a top-down RGBA image, which can be written out
 * as a PNG. Both functions use tightly packed rows of four bytes a pixel.
 */
#include "engine/render/gl/GlScreenshot.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>

namespace engine {

RgbaImage ReadPixelsRgba(int width, int height) {
    RgbaImage image;
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    std::size_t row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // With an alignment of 8, a row 3 pixels wide (12 bytes) would be padded to 16 and break the
    // row arithmetic below. The setting stays in the context afterwards.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL's first row is the bottom one: at height 3, output row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &image.rgba[static_cast<std::size_t>(y) * row]);
    return image;
}

bool WritePngRgba(const std::string& file, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
        if (error) *error = "no image to write to " + file;
        return false;
    }
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        if (error) *error = "could not write " + file;
        return false;
    }
    return true;
}

}  // namespace engine
