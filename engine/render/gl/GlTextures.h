#pragma once
// Textures by name, for material main textures and 2D images. Content code registers the
// pixels it made; an unknown name draws as the plain colour.

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // RGBA, rows from the top; replaces any texture of that name. Repeats and is mipmapped.
    void Add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);
    void Remove(std::string_view name);
    GLuint Find(std::string_view name) const;  // 0 when unknown or empty

private:
    std::unordered_map<std::string, GLuint> byName_;
};

}  // namespace engine
