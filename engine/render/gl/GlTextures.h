#pragma once
// Textures by name, for material main textures and 2D images: those added here, else those of
// the texture library (TextureLibrary), uploaded the first time they are looked up and again
// when the library's texture of that name is replaced. An unknown name draws as the plain colour.
// A texture starts with no mipmaps and bilinear sampling; the first draw that shrinks it (any
// mesh, an interface image drawn smaller than its texels) makes them and samples trilinearly.
// Most interface images are never drawn smaller, and on a software renderer trilinear sampling
// costs far more per pixel.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/OpaqueBounds.h"

namespace engine {

struct Texture;

class GlTextures {
public:
    GlTextures() = default;
    ~GlTextures();
    GlTextures(const GlTextures&) = delete;
    GlTextures& operator=(const GlTextures&) = delete;

    // RGBA, rows from the top; replaces any texture of that name. Repeats.
    void Add(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba);
    void Remove(std::string_view name);
    GLuint Find(std::string_view name) const;  // 0 when unknown or empty

    // Texels across and up of a texture found here; 0, 0 when unknown.
    std::pair<int, int> Size(GLuint texture) const;
    // Makes the texture's mipmaps if it has none yet and samples it trilinearly from then on.
    // Leaves it bound to the active unit.
    void UseMipmaps(GLuint texture) const;
    bool HasMipmaps(GLuint texture) const;
    // The texels that are not fully transparent, by mipmap level (see OpaqueBounds); empty when
    // unknown.
    const std::vector<TexelBox>& OpaqueBoundsOf(GLuint texture) const;

private:
    struct Entry {
        GLuint texture = 0;
        std::shared_ptr<const Texture> source;  // the library texture it was made from; null: added here
    };
    struct Image {
        int width = 0, height = 0;
        bool mipmapped = false;
        std::shared_ptr<const Texture> pixels;  // its texels, kept until its mipmaps are made from them
        std::vector<TexelBox> opaque;
    };
    GLuint Upload(const std::string& name, int width, int height, const std::vector<std::uint8_t>& rgba,
                  std::shared_ptr<const Texture> source,
                  std::shared_ptr<const Texture> pixels = nullptr) const;

    // Filled lazily from the library by Find.
    mutable std::unordered_map<std::string, Entry> byName_;
    mutable std::unordered_map<GLuint, Image> images_;
};

}  // namespace engine
