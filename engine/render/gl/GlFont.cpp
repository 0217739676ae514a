/*
 * Bakes a font file's glyphs into one single-channel texture per whole pixel size, and gives out
 * metrics and textured quads from it. Load keeps the file's bytes because AtlasFor bakes from them
 * later, so it must succeed before the first AtlasFor. The measuring and quad calls only read the
 * atlas they are handed. Baking and freeing atlases need a current GL context. DecodeUtf8 turns
 * text into the code points that Advance and Quad take.
 */
#include "engine/render/gl/GlFont.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

// Entry i of chars places code point kFirst + i, so 'A' (65) is entry 33. Ascent and line height
// are in pixels.
struct GlFont::Atlas {
    int pixelSize = 0;
    int width = 0, height = 0;
    GLuint texture = 0;
    float ascent = 0, lineHeight = 0;
    std::vector<stbtt_packedchar> chars;
};

GlFont::GlFont() = default;

GlFont::~GlFont() {
    for (auto& [size, a] : atlases_) glDeleteTextures(1, &a->texture);
}

bool GlFont::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (bytes.empty() ||
        stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)) == 0) {
        Log::Error("Font '" + path + "' could not be read");
        return false;
    }
    // Reached only once the new file has parsed, so a failed load leaves the old font working.
    // Atlas references taken earlier end here.
    for (auto& [size, a] : atlases_) glDeleteTextures(1, &a->texture);
    atlases_.clear();
    file_ = std::move(bytes);
    return true;
}

const GlFont::Atlas& GlFont::AtlasFor(float pixelSize) {
    // 13.6 shares the atlas of 14, and 2 is raised to 4.
    int size = std::clamp(static_cast<int>(std::lround(pixelSize)), 4, 256);
    // The map holds atlases by pointer, so references already given out survive its growth.
    auto& slot = atlases_[size];
    if (slot) return *slot;
    slot = std::make_unique<Atlas>();
    Atlas& a = *slot;
    a.pixelSize = size;
    const int count = static_cast<int>(kLast - kFirst + 1);
    a.chars.resize(static_cast<std::size_t>(count));

    stbtt_fontinfo info;
    stbtt_InitFont(&info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0));
    float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    a.ascent = static_cast<float>(ascent) * scale;
    // The font's descent is negative below the baseline, so subtracting it adds to the height.
    a.lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    // Start from a size that should hold every glyph and grow until the pack succeeds, a side at
    // a time: a square twice too big would cost the driver's copy as much again.
    int w = 64, h = 32;
    // The width doubles first, so the height is never the larger side. At size 16 the estimate is
    // 224 * 18 * 18 / 2 = 36288 texels: 256x128 falls short and 256x256 is the first try.
    auto grow = [&w, &h] { (h < w ? h : w) *= 2; };
    while (w * h < count * (size + 2) * (size + 2) / 2) grow();
    std::vector<unsigned char> pixels;
    for (;; grow()) {
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        stbtt_pack_context pc;
        // One texel of padding keeps linear filtering from picking up a neighbouring glyph.
        if (!stbtt_PackBegin(&pc, pixels.data(), w, h, 0, 1, nullptr)) break;
        int ok = stbtt_PackFontRange(&pc, file_.data(), 0, static_cast<float>(size), static_cast<int>(kFirst),
                                     count, a.chars.data());
        stbtt_PackEnd(&pc);
        if (ok || h >= 4096) break;
    }
    a.width = w;
    a.height = h;
    glGenTextures(1, &a.texture);
    glBindTexture(GL_TEXTURE_2D, a.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return a;
}

float GlFont::LineHeight(const Atlas& a) const { return a.lineHeight; }
float GlFont::Ascent(const Atlas& a) const { return a.ascent; }
GLuint GlFont::Texture(const Atlas& a) const { return a.texture; }

namespace {
// Slot of a code point in chars; one outside the range gets slot 31, the '?'.
int Index(char32_t c) {
    return c < GlFont::kFirst || c > GlFont::kLast ? '?' - 32 : static_cast<int>(c - GlFont::kFirst);
}
}  // namespace

float GlFont::Advance(const Atlas& a, char32_t c) const {
    return a.chars[static_cast<std::size_t>(Index(c))].xadvance;
}

bool GlFont::Quad(const Atlas& a, char32_t c, float& x, float y, GlGlyphQuad& q) const {
    stbtt_aligned_quad s;
    float yy = y;
    // The last argument snaps the quad to whole pixels. Only x moves on; y goes in as a copy.
    stbtt_GetPackedQuad(a.chars.data(), a.width, a.height, Index(c), &x, &yy, &s, 1);
    q = {{s.x0, s.y0}, {s.x1, s.y1}, {s.s0, s.t0}, {s.s1, s.t1}};
    // A space returns false, yet x has already moved past it.
    return s.x1 > s.x0 && s.y1 > s.y0;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut short by the end of the text gives one '?' for each byte left.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // Keeps the lead byte's payload bits: for C3 A9 that is 3, and (3 << 6) | 0x29 gives 233,
        // 'é'.
        char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) good = false;
            c = (c << 6) | (n & 0x3F);
        }
        out.push_back(good ? c : U'?');
        // After a bad sequence only the lead byte is skipped, so C3 followed by 'A' gives '?' and
        // then 'A'.
        i += good ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

}  // namespace engine
