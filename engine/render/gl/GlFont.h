#pragma once
// A TrueType font baked by stb_truetype into one glyph atlas per pixel size, Latin-1 range.

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

struct GlGlyphQuad {
    Vec2 min, max;      // pixels, y down from the baseline's origin
    Vec2 uvMin, uvMax;  // atlas coordinates, v down
};

class GlFont {
public:
    GlFont();
    ~GlFont();
    GlFont(const GlFont&) = delete;
    GlFont& operator=(const GlFont&) = delete;

    // False, with an error in the log, when the file is missing or not a font.
    bool Load(const std::string& path);
    bool ok() const { return !file_.empty(); }

    struct Atlas;
    // The atlas of that pixel size (rounded, 4..256), baked on first use.
    const Atlas& AtlasFor(float pixelSize);

    float LineHeight(const Atlas& a) const;
    float Ascent(const Atlas& a) const;
    float Advance(const Atlas& a, char32_t c) const;
    // Advances x past c and gives its quad; false for a blank glyph.
    bool Quad(const Atlas& a, char32_t c, float& x, float y, GlGlyphQuad& q) const;
    GLuint Texture(const Atlas& a) const;

    static constexpr char32_t kFirst = 32, kLast = 255;

private:
    std::vector<unsigned char> file_;
    std::unordered_map<int, std::unique_ptr<Atlas>> atlases_;
};

// Code points of UTF-8 text; a bad byte becomes '?'.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
