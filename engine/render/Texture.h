#pragma once
// Textures by name: pixels made by code (procedural icons, cursors, particle dots), kept on the
// CPU so anything can read their size and pixels; the GL backend uploads one the first time it
// is drawn. Material main textures and interface images name them; a texture field
// ("m_cursorTexture": "Cursor") holds one. Built in: "SoftDot", a round dot fading to its rim.
// A texture meant for sliced interface images carries its border: the insets in texels that
// keep their size when the image stretches (corners stay, edges stretch one way, the middle both).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

struct Texture {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
    Vec4 border{0, 0, 0, 0};         // left, bottom, right, top, in texels
    // False for a texture that is never drawn smaller than its texels (a sky's band): sampled
    // bilinearly from its own texels, which is what mipmaps would give there, at less cost.
    bool mipmaps = true;
};

using TexturePtr = std::shared_ptr<const Texture>;

class TextureLibrary {
public:
    static TextureLibrary& Get();

    // Replaces any texture of that name. Null when the pixels do not fill width x height.
    TexturePtr Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                   Vec4 border = {0, 0, 0, 0}, bool mipmaps = true);
    // A texture made the first time it is looked up: pictures that are costly to paint and
    // seldom shown cost nothing at start-up.
    void AddMaker(std::string name, std::function<Texture()> make);
    TexturePtr Find(std::string_view name) const;  // null when unknown
    // Forgets the registered textures; the built-ins stay.
    void Clear();

private:
    TextureLibrary();
    void AddBuiltIns();
    // Lookups make what a maker promised; the library is only used from the main thread.
    mutable std::unordered_map<std::string, TexturePtr> byName_;
    mutable std::unordered_map<std::string, std::function<Texture()>> makers_;
};

// A texture field: a library name or null. Clones share the texture.
template <>
struct FieldTraits<TexturePtr> : detail::DefaultCopy<TexturePtr> {
    static void Load(TexturePtr& v, const Json& j, const LoadContext& ctx);
    static Json Dump(const TexturePtr& v) { return v ? Json(v->name) : Json(); }
};

}  // namespace engine
