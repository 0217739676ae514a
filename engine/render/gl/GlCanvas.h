#pragma once
// The 2D layer over the frame: rectangles, images and text in screen pixels, origin
// bottom-left. Calls are queued and drawn in call order (back to front) by Flush.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/gl/GlFont.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace engine {

class GlTextures;

struct CanvasRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// How much of an image shows: the part from one edge (or, radial, clockwise from the top).
struct CanvasFill {
    enum class Kind { None, Horizontal, Vertical, Radial };
    Kind kind = Kind::None;
    bool fromEnd = false;  // from the right, the top, or counter-clockwise
    float amount = 1;      // 0..1
};

// A sliced image's border: fractions of the texture (left, bottom, right, top) and the screen
// pixels they take. Borders wider than the drawn rect shrink to fit it.
struct CanvasSlice {
    Vec4 uv{0, 0, 0, 0};
    Vec4 pixels{0, 0, 0, 0};
    bool on() const { return pixels != Vec4(0); }
};

class GlCanvas {
public:
    explicit GlCanvas(const GlTextures& textures);
    ~GlCanvas();
    GlCanvas(const GlCanvas&) = delete;
    GlCanvas& operator=(const GlCanvas&) = delete;

    bool Init(const std::string& fontPath);  // false when the font or the shader fails

    void DrawRect(const CanvasRect& r, const Colour& c);
    // An unknown or empty texture name draws the colour alone.
    void DrawImage(const CanvasRect& r, std::string_view texture, const Colour& c,
                   const CanvasFill& fill = {}, const CanvasSlice& slice = {});
    // alignment: 0, 0.5 or 1 across (left to right) and up (bottom to top). Words wrap at the
    // rect's width; lines break at '\n'.
    void DrawText(const CanvasRect& r, std::string_view text, float pixelSize, const Colour& c,
                  Vec2 alignment);
    // Width and height the text would take, unwrapped.
    Vec2 MeasureText(std::string_view text, float pixelSize);

    // Draws the queue into the bound framebuffer of that size and empties it.
    void Flush(int width, int height);
    bool empty() const { return batches_.empty(); }
    void Clear() {  // empties the queue without drawing it
        vertices_.clear();
        batches_.clear();
    }
    // Images are drawn only over the pixels that can sample something not fully transparent
    // (on by default; off draws every image's whole quad, to compare).
    void TrimTransparentMargins(bool on) { trim_ = on; }
    // Draws of the last Flush held to the part of their quads that shows.
    int trimmedDraws() const { return trimmedDraws_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    // Pixels [x0, x1) x [y0, y1).
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        long area() const { return x1 > x0 && y1 > y0 ? static_cast<long>(x1 - x0) * (y1 - y0) : 0; }
        PixelBox Union(const PixelBox& o) const;
        PixelBox Intersect(const PixelBox& o) const;
        bool operator==(const PixelBox&) const = default;
    };
    struct Batch {
        int mode;  // as the canvas shader's
        GLuint texture;
        bool minified;  // an image drawn smaller than its texels: sampled from its mipmaps
        std::size_t first, count;
        PixelBox drawn, shows;  // the triangles' bounds, and those of the pixels that can show
    };
    float TexelsPerPixelSquared(const Vertex& a, const Vertex& b, const Vertex& c, GLuint texture) const;
    PixelBox Showing(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                     GLuint texture) const;
    void Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, const Colour& c,
              int mode, GLuint texture);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, int mode, GLuint texture,
                  const PixelBox* shows = nullptr);
    void Sliced(float x0, float y0, float x1, float y1, const CanvasSlice& slice, const Colour& c, int mode,
                GLuint texture);
    std::vector<std::u32string> WrapLines(const std::u32string& text, const GlFont::Atlas& atlas,
                                          float width);

    const GlTextures& textures_;
    GlFont font_;
    GlShader shader_;
    GLuint bilinear_ = 0;  // the sampler for images drawn at or above their size
    GlStreamBuffer buffer_{sizeof(Vertex),
                           {{2, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)}}};
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    bool trim_ = true;
    int trimmedDraws_ = 0;
};

}  // namespace engine
