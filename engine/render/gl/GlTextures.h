#pragma once
// Textures by name, for material main textures and 2D images: those added here, else those of
// the texture library (TextureLibrary), uploaded the first time they are looked up and again
// when the library's texture of that name is replaced. An unknown name draws as the plain colour.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct Texture;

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
    struct Entry {
        GLuint texture = 0;
        std::shared_ptr<const Texture> source;  // the library texture it was made from; null: added here
    };
    GLuint Upload(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba,
                  std::shared_ptr<const Texture> source) const;

    // Filled lazily from the library by Find.
    mutable std::unordered_map<std::string, Entry> byName_;
};

}  // namespace engine
