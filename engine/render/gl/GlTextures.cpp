/*
 * Keeps GL textures by name and makes their smaller levels on the CPU. A lookup uploads a library
 * texture on first use, or again once the library returns a different object for that name, while
 * pixels added directly are uploaded at once. Two maps must stay in step: one from name to GL
 * texture and source, the other from GL texture to size, texels and bounds. The lookups are const
 * yet change both maps, and uploads, deletions and mipmap making need the GL context current.
 */
#include "engine/render/gl/GlTextures.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace engine {

GlTextures::~GlTextures() {
    for (auto& [name, e] : byName_) glDeleteTextures(1, &e.texture);
}

std::pair<int, int> GlTextures::Size(GLuint texture) const {
    auto it = images_.find(texture);
    return it == images_.end() ? std::pair{0, 0} : std::pair{it->second.width, it->second.height};
}

bool GlTextures::HasMipmaps(GLuint texture) const {
    auto it = images_.find(texture);
    return it != images_.end() && it->second.mipmapped;
}

namespace {

// The next mipmap level down: each texel the mean of the 2x2 it covers (the last row or column
// repeated where a side is odd), rounded to nearest.
std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& rgba, int w, int h) {
    // A side of 1 stays 1, and the clamps below then read that single row or column twice.
    int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 4);
    auto at = [&](int x, int y, int c) {
        return static_cast<int>(
            rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                     4 +
                 static_cast<std::size_t>(c)]);
    };
    for (int y = 0; y < nh; ++y) {
        int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
            int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            // Adding 2 before the division rounds halves up: 10, 10, 11 and 11 sum to 42, and 44 /
            // 4 gives 11.
            for (int c = 0; c < 4; ++c)
                out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(nw) +
                     static_cast<std::size_t>(x)) *
                        4 +
                    static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(
                        (at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
        }
    }
    return out;
}

// GL's first row is the bottom one.
std::vector<std::uint8_t> BottomUp(const std::vector<std::uint8_t>& rgba, int width, int height) {
    std::vector<std::uint8_t> flipped(rgba.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgba[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    return flipped;
}

}  // namespace

// Does its work once per texture; the early returns leave the current texture binding as it was.
void GlTextures::UseMipmaps(GLuint texture) const {
    auto it = images_.find(texture);
    if (it == images_.end() || it->second.mipmapped) return;
    Image& image = it->second;
    if (image.pixels && !image.pixels->mipmaps) return;  // never drawn smaller than its texels
    glBindTexture(GL_TEXTURE_2D, texture);
    // The levels are made here and uploaded, not by glGenerateMipmap: on llvmpipe a texture whose
    // levels the driver rendered makes every later frame that samples it wait for the drawing
    // so far to finish, mid-frame (measured: about a seventh of Planet_1's frame).
    if (image.pixels) {
        int w = image.width, h = image.height, level = 0;
        // The kept texels run from the top, so they are flipped again to match level 0 as
        // uploaded.
        std::vector<std::uint8_t> texels = BottomUp(image.pixels->rgba, w, h);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Each level is made from the one before, down to 1x1: 8x2 gives 4x1, 2x1 and 1x1, ending
        // at level 3.
        while (w > 1 || h > 1) {
            texels = HalfSize(texels, w, h);
            w = std::max(1, w / 2);
            h = std::max(1, h / 2);
            glTexImage2D(GL_TEXTURE_2D, ++level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
        image.pixels.reset();
    } else {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Set only once the levels exist, since a mipmap filter over missing levels makes the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    image.mipmapped = true;
}

// The reference points into the texture's record, so it must not be used after that texture is
// removed or replaced.
const std::vector<TexelBox>& GlTextures::OpaqueBoundsOf(GLuint texture) const {
    static const std::vector<TexelBox> none;
    auto it = images_.find(texture);
    return it == images_.end() ? none : it->second.opaque;
}

void GlTextures::Add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture '" + name + "' has no pixels for its size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    // Upload overwrites the name's entry without deleting its GL texture, so the old one has to go
    // first. Rejected input has returned by now and leaves it in place.
    Remove(name);
    auto pixels = std::make_shared<Texture>();
    pixels->width = width;
    pixels->height = height;
    pixels->rgba = rgba;
    Upload(name, width, height, rgba, nullptr, std::move(pixels));
}

GLuint GlTextures::Upload(const std::string& name, int width, int height,
                          const std::vector<std::uint8_t>& rgba, std::shared_ptr<const Texture> source,
                          std::shared_ptr<const Texture> pixels) const {
    std::vector<std::uint8_t> flipped = BottomUp(rgba, width, height);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // GL's default minifying filter expects mipmaps, and only level 0 exists so far.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Must come before source is moved from below.
    if (!pixels) pixels = source;
    byName_[name] = {tex, std::move(source)};
    images_[tex] = {width, height, false, std::move(pixels), OpaqueBounds(rgba, width, height)};
    return tex;
}

void GlTextures::Remove(std::string_view name) {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return;
    images_.erase(it->second.texture);
    glDeleteTextures(1, &it->second.texture);
    byName_.erase(it);
}

GLuint GlTextures::Find(std::string_view name) const {
    if (name.empty()) return 0;
    std::string key(name);
    auto it = byName_.find(key);
    // A null source marks a texture given to Add, which takes precedence over the library's.
    if (it != byName_.end() && !it->second.source) return it->second.texture;
    TexturePtr t = TextureLibrary::Get().Find(key);
    // A name the library no longer has keeps the texture already uploaded.
    if (!t) return it == byName_.end() ? 0 : it->second.texture;
    if (it != byName_.end()) {
        // Replacement is detected by pointer, so texels edited in place go unnoticed. Holding the
        // source keeps its address from being reused by a new texture.
        if (it->second.source == t) return it->second.texture;
        // GL may hand out the deleted number again, so its record must not outlive it.
        images_.erase(it->second.texture);
        glDeleteTextures(1, &it->second.texture);
    }
    return Upload(key, t->width, t->height, t->rgba, t, t);
}

}  // namespace engine
