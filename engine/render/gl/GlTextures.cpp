#include "engine/render/gl/GlTextures.h"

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

void GlTextures::UseMipmaps(GLuint texture) const {
    auto it = images_.find(texture);
    if (it == images_.end() || it->second.mipmapped) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    it->second.mipmapped = true;
}

void GlTextures::Add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Texture '" + name + "' has no pixels for its size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return;
    }
    Remove(name);
    Upload(name, width, height, rgba, nullptr);
}

GLuint GlTextures::Upload(const std::string& name, int width, int height,
                          const std::vector<std::uint8_t>& rgba,
                          std::shared_ptr<const Texture> source) const {
    // GL's first row is the bottom one.
    std::vector<std::uint8_t> flipped(rgba.size());
    std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(&rgba[static_cast<std::size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<std::size_t>(y) * row]);
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    byName_[name] = {tex, std::move(source)};
    images_[tex] = {width, height, false};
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
    if (it != byName_.end() && !it->second.source) return it->second.texture;
    TexturePtr t = TextureLibrary::Get().Find(key);
    if (!t) return it == byName_.end() ? 0 : it->second.texture;
    if (it != byName_.end()) {
        if (it->second.source == t) return it->second.texture;
        images_.erase(it->second.texture);
        glDeleteTextures(1, &it->second.texture);
    }
    return Upload(key, t->width, t->height, t->rgba, t);
}

}  // namespace engine
