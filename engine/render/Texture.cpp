/*
 * Keeps textures by name in one library shared by the whole process. Pixels are either added at
 * once or promised by a maker, which Find runs on the first request and then discards, storing the
 * result under the same name. Loading a texture field goes through Find too, so a scene naming a
 * texture can be what triggers its making.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine {

TextureLibrary& TextureLibrary::Get() {
    static TextureLibrary library;
    return library;
}

TextureLibrary::TextureLibrary() { AddBuiltIns(); }

void TextureLibrary::AddBuiltIns() {
    constexpr int kSize = 32;
    std::vector<std::uint8_t> px(kSize * kSize * 4, 255);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            // Alpha reaches 0 at the circle touching the edges. The clamp matters in the corners,
            // where a negative base would make pow give NaN.
            float falloff = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            px[static_cast<std::size_t>(y * kSize + x) * 4 + 3] =
                static_cast<std::uint8_t>(std::lround(255 * std::pow(falloff, 0.8f)));
        }
    Add("SoftDot", kSize, kSize, std::move(px));
}

TexturePtr TextureLibrary::Add(std::string name, int width, int height, std::vector<std::uint8_t> rgba,
                               Vec4 border, bool mipmaps) {
    // The cast comes first so the product is computed in the wider type. A refused picture leaves
    // an earlier one of that name in place.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return nullptr;
    // Insets that overlap would fold the middle over: keep each pair within the texture.
    border = glm::max(border, Vec4(0));
    // Shrinks both insets in proportion: 8 and 12 across a width of 10 are halved to 4 and 6.
    auto fit = [](float& a, float& b, float size) {
        if (a + b > size) {
            float k = size / (a + b);
            a *= k, b *= k;
        }
    };
    fit(border.x, border.z, static_cast<float>(width));
    fit(border.y, border.w, static_cast<float>(height));
    auto t = std::make_shared<Texture>(Texture{name, width, height, std::move(rgba), border, mipmaps});
    byName_[std::move(name)] = t;
    return t;
}

void TextureLibrary::AddMaker(std::string name, std::function<Texture()> make) {
    // Find looks among finished textures first, so an old one would hide the new maker.
    byName_.erase(name);
    makers_[std::move(name)] = std::move(make);
}

TexturePtr TextureLibrary::Find(std::string_view name) const {
    std::string key(name);
    auto it = byName_.find(key);
    if (it != byName_.end()) return it->second;
    auto maker = makers_.find(key);
    if (maker == makers_.end()) return nullptr;
    Texture t = maker->second();
    // Dropped before the result is checked, so a maker giving a malformed picture runs once and
    // later lookups return null.
    makers_.erase(maker);
    if (t.width <= 0 || t.height <= 0 || t.rgba.size() != static_cast<std::size_t>(t.width) * t.height * 4)
        return nullptr;
    auto made = std::make_shared<Texture>(Texture{key, t.width, t.height, std::move(t.rgba), t.border});
    byName_[key] = made;
    return made;
}

// Textures still held elsewhere survive through their shared pointers; the library just forgets
// them.
void TextureLibrary::Clear() {
    byName_.clear();
    makers_.clear();
    AddBuiltIns();
}

void FieldTraits<TexturePtr>::Load(TexturePtr& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a texture name");
    v = TextureLibrary::Get().Find(j.get<std::string>());
    if (!v) ctx.Fail("no texture named '" + j.get<std::string>() + "'");
}

}  // namespace engine
