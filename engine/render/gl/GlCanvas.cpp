/*
 * Turns rectangles, images and text into coloured triangles in screen pixels, gathers them into
 * batches, and hands the whole queue to GL in one go. Draw calls only append: each shape becomes
 * quads or a fan that end up in Triangle, which extends the last batch or opens a new one. Images
 * also get an estimate of which pixels can show something, and Flush uses it to narrow the scissor
 * box. Init has to run with a GL context current before text can be measured or queued and before
 * Flush can draw. Flush empties the queue whether or not it could draw.
 */
#include "engine/render/gl/GlCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {

namespace {
// These values go to the shader's "mode" uniform as they are, so they must agree with the canvas
// fragment shader.
constexpr int kPlain = 0, kImage = 1, kGlyphs = 2;
}

// Keeps a reference, not a copy: the GlTextures must outlive the canvas.
GlCanvas::GlCanvas(const GlTextures& textures) : textures_(textures) {}

GlCanvas::~GlCanvas() {
    // The name is still 0 if Init never ran. Otherwise the GL context must be current here.
    if (bilinear_) glDeleteSamplers(1, &bilinear_);
}

// The font and the shader are both tried even if one fails. With no font, rectangles and images
// still draw, because DrawText and MeasureText check font_.ok() themselves; with no shader, Flush
// drops the queue.
bool GlCanvas::Init(const std::string& fontPath) {
    bool fontOk = font_.Load(fontPath);
    bool shaderOk = shader_.Build("canvas", glsl::kCanvasVertex, glsl::kCanvasFragment);
    glGenSamplers(1, &bilinear_);
    // A minifying filter without mipmaps: while this sampler is bound it overrides the texture's
    // own filter, so level 0 alone is read.
    glSamplerParameteri(bilinear_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(bilinear_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(bilinear_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(bilinear_, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return fontOk && shaderOk;
}

// Solves the triangle's linear map from pixels to texels and returns the squared length of the
// longer step, which saves a square root; callers compare it with a squared limit. A 64x64 texture
// on a 32x32 quad steps 2 texels a pixel both ways, so this gives 4.
float GlCanvas::TexelsPerPixelSquared(const Vertex& a, const Vertex& b, const Vertex& c,
                                      GLuint texture) const {
    auto [tw, th] = textures_.Size(texture);
    // As GL reckons it for its level of detail: the longer of the texel steps one pixel across
    // and one pixel up take.
    float ex1 = b.x - a.x, ey1 = b.y - a.y, ex2 = c.x - a.x, ey2 = c.y - a.y;
    // Twice the signed area. Its sign follows the winding and cancels out in the squares below.
    float det = ex1 * ey2 - ex2 * ey1;
    if (std::abs(det) < 1e-6f) return 0;  // covers no pixel
    float du1 = (b.u - a.u) * static_cast<float>(tw), dv1 = (b.v - a.v) * static_cast<float>(th);
    float du2 = (c.u - a.u) * static_cast<float>(tw), dv2 = (c.v - a.v) * static_cast<float>(th);
    float dudx = (du1 * ey2 - du2 * ey1) / det, dvdx = (dv1 * ey2 - dv2 * ey1) / det;
    float dudy = (du2 * ex1 - du1 * ex2) / det, dvdy = (dv2 * ex1 - dv1 * ex2) / det;
    return std::max(dudx * dudx + dvdx * dvdx, dudy * dudy + dvdy * dvdy);
}

namespace {
// A tenth smaller than painted still reads every texel; the mipmaps would blend in under a
// seventh of the next level, a step or two of colour at an edge.
constexpr float kMaxShrink = 1.1f;
}  // namespace

// Empty boxes are skipped, not merged: a new batch starts with {0, 0, 0, 0}, which would otherwise
// stretch every union to the screen's origin.
GlCanvas::PixelBox GlCanvas::PixelBox::Union(const PixelBox& o) const {
    if (area() == 0) return o;
    if (o.area() == 0) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
}

// Boxes that do not meet give x1 < x0 or y1 < y0. area() counts that as 0, and Flush clamps the
// size before using it.
GlCanvas::PixelBox GlCanvas::PixelBox::Intersect(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

// Estimates the pixels of an image quad that can sample a texel that is not fully transparent. It
// errs on the large side, since a box too small would cut visible pixels off. Whenever an axis
// cannot be narrowed, it keeps the quad's full extent.
GlCanvas::PixelBox GlCanvas::Showing(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                     float v1, GLuint texture) const {
    // Rounded outwards, so pixels partly covered at the rim are inside.
    PixelBox whole{
        static_cast<int>(std::floor(std::min(x0, x1))), static_cast<int>(std::floor(std::min(y0, y1))),
        static_cast<int>(std::ceil(std::max(x0, x1))), static_cast<int>(std::ceil(std::max(y0, y1)))};
    const std::vector<TexelBox>& levels = textures_.OpaqueBoundsOf(texture);
    // Equal edges would divide by zero in rho below.
    if (!trim_ || levels.empty() || levels[0].empty() || x0 == x1 || y0 == y1) return whole;
    auto [tw, th] = textures_.Size(texture);
    // Texels per pixel along the denser axis. The factor 1.25 below is headroom: at rho 2,
    // log2(2.5) is about 1.3, so levels 0 to 2 are considered, as far as they exist; at rho 0.5
    // level 0 alone is.
    float rho = std::max(std::abs(u1 - u0) * static_cast<float>(tw) / std::abs(x1 - x0),
                         std::abs(v1 - v0) * static_cast<float>(th) / std::abs(y1 - y0));
    // Sampled from level 0 alone, or, drawn about its size or smaller, from the levels round its
    // level of detail: one more than GL would take, in case its reckoning rounds up.
    int last = 0;
    if (rho * 1.25f > 1)
        last = std::min(static_cast<int>(levels.size()) - 1,
                        static_cast<int>(std::floor(std::log2(rho * 1.25f))) + 1);
    // One axis: the screen span [p0, p1] drawing texture coordinates [t0, t1].
    auto span = [&](float p0, float p1, float t0, float t1, bool across, int& from, int& to) {
        // Starts inside out, so the first level sets both ends and later ones widen them. Coarser
        // levels smear opaque texels outwards, so their boxes can reach further.
        float lo = 1, hi = 0;
        for (int l = 0; l <= last; ++l) {
            const TexelBox& b = levels[static_cast<std::size_t>(l)];
            int b0 = across ? b.x0 : b.y0, b1 = across ? b.x1 : b.y1, size = across ? b.width : b.height;
            // A box at an edge reaches round to the other one: the images repeat.
            if (b0 <= 0 || b1 >= size) return;
            // A bilinear sample reads the texels within one of it; one more for rounding.
            lo = std::min(lo, static_cast<float>(b0 - 1) / static_cast<float>(size));
            hi = std::max(hi, static_cast<float>(b1 + 1) / static_cast<float>(size));
        }
        // Coordinates beyond 0..1 show repeats of the image, which one span cannot describe, so
        // the axis stays whole.
        if (std::min(t0, t1) < 0 || std::max(t0, t1) > 1) return;
        float a = p0 + (lo - t0) / (t1 - t0) * (p1 - p0), z = p0 + (hi - t0) / (t1 - t0) * (p1 - p0);
        // The ends may come in either order when the image is flipped, hence min and max. Take a
        // 128-pixel square quad at x 100 showing a whole 64-texel square image with opaque columns
        // from 16 up to 48: level 0 gives 15/64 and 49/64, so pixels 130 to 198, and one spare
        // pixel each side makes it 129 to 199.
        from = std::max(from, static_cast<int>(std::floor(std::min(a, z))) - 1);
        to = std::min(to, static_cast<int>(std::ceil(std::max(a, z))) + 1);
    };
    PixelBox shows = whole;
    span(x0, x1, u0, u1, true, shows.x0, shows.x1);
    span(y0, y1, v0, v1, false, shows.y0, shows.y1);
    return shows;
}

// Appends one triangle. Only the last batch is ever extended, because joining an earlier one would
// change the back-to-front order.
void GlCanvas::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, int mode, GLuint texture,
                        const PixelBox* shows) {
    // Part of the batch's identity, since it decides between mipmaps and the bilinear sampler. The
    // limit is squared to match the value returned.
    bool minified = mode == kImage && TexelsPerPixelSquared(a, b, c, texture) > kMaxShrink * kMaxShrink;
    if (batches_.empty() || batches_.back().mode != mode || batches_.back().texture != texture ||
        batches_.back().minified != minified)
        batches_.push_back({mode, texture, minified, vertices_.size(), 0, {}, {}});
    vertices_.insert(vertices_.end(), {a, b, c});
    Batch& batch = batches_.back();
    // The batch's first was taken before the insert, so first and count always describe one
    // unbroken run of vertices_.
    batch.count += 3;
    PixelBox drawn{static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))),
                   static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))),
                   static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))),
                   static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})))};
    batch.drawn = batch.drawn.Union(drawn);
    // The box passed in covers a whole quad, so it is cut to this triangle's bounds. Without one,
    // everything drawn is taken to show.
    batch.shows = batch.shows.Union(shows ? shows->Intersect(drawn) : drawn);
}

// v0 belongs to y0, the bottom edge. Only images get a Showing box; rectangles and glyphs count as
// showing all over.
void GlCanvas::Quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                    const Colour& c, int mode, GLuint texture) {
    Vertex bl{x0, y0, u0, v0, c.r, c.g, c.b, c.a}, br{x1, y0, u1, v0, c.r, c.g, c.b, c.a};
    Vertex tl{x0, y1, u0, v1, c.r, c.g, c.b, c.a}, tr{x1, y1, u1, v1, c.r, c.g, c.b, c.a};
    if (mode == kImage) {
        PixelBox shows = Showing(x0, y0, x1, y1, u0, v0, u1, v1, texture);
        Triangle(bl, br, tr, mode, texture, &shows);
        Triangle(bl, tr, tl, mode, texture, &shows);
        return;
    }
    Triangle(bl, br, tr, mode, texture);
    Triangle(bl, tr, tl, mode, texture);
}

void GlCanvas::DrawRect(const CanvasRect& r, const Colour& c) {
    Quad(r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, c, kPlain, 0);
}

// Draws the image as a 3x3 grid whose outer columns and rows keep their border size while the
// middle ones stretch.
void GlCanvas::Sliced(float x0, float y0, float x1, float y1, const CanvasSlice& slice, const Colour& c,
                      int mode, GLuint texture) {
    // Insets that do not fit shrink together, so a short bar keeps round ends.
    auto fit = [](float a, float b, float size) {
        // Borders of 20 and 20 in a bar 30 wide scale by 30 / 40 to 15 each, which leaves no
        // middle. If both are 0 the factor stays 1 and nothing is divided by zero.
        float k = a + b > size && a + b > 0 ? size / (a + b) : 1.0f;
        return std::pair{a * k, b * k};
    };
    auto [left, right] = fit(slice.pixels.x, slice.pixels.z, x1 - x0);
    auto [bottom, top] = fit(slice.pixels.y, slice.pixels.w, y1 - y0);
    const float xs[] = {x0, x0 + left, x1 - right, x1}, ys[] = {y0, y0 + bottom, y1 - top, y1};
    const float us[] = {0, slice.uv.x, 1 - slice.uv.z, 1}, vs[] = {0, slice.uv.y, 1 - slice.uv.w, 1};
    // Cells with no width or height are skipped, such as the middle column of a bar that its
    // borders fill.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
                Quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1], c, mode,
                     texture);
}

void GlCanvas::DrawImage(const CanvasRect& r, std::string_view texture, const Colour& c,
                         const CanvasFill& fill, const CanvasSlice& slice) {
    GLuint tex = textures_.Find(texture);
    // With no texture found, the same shape and fill are drawn in the plain colour; slicing is
    // then ignored.
    int mode = tex ? kImage : kPlain;
    float a = std::clamp(fill.amount, 0.0f, 1.0f);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // A sliced image is squeezed into the filled part, not cropped: a 200-pixel bar at 0.25
    // becomes a complete 50-pixel bar with both its ends. Radial fills take the fan below, without
    // slicing.
    if (tex && slice.on() && fill.kind != CanvasFill::Kind::Radial) {
        // The whole shape, drawn into the filled part.
        if (fill.kind == CanvasFill::Kind::Horizontal) {
            if (fill.fromEnd)
                x0 = x1 - r.width * a;
            else
                x1 = x0 + r.width * a;
        } else if (fill.kind == CanvasFill::Kind::Vertical) {
            if (fill.fromEnd)
                y0 = y1 - r.height * a;
            else
                y1 = y0 + r.height * a;
        }
        Sliced(x0, y0, x1, y1, slice, c, mode, tex);
        return;
    }
    // Unsliced fills crop the rect and the texture coordinates by the same fraction, so the
    // picture does not move as the amount changes. A 200-pixel image at 0.25 from the end covers
    // its last 50 pixels with u from 0.75 to 1.
    switch (fill.kind) {
        case CanvasFill::Kind::None:
            Quad(x0, y0, x1, y1, 0, 0, 1, 1, c, mode, tex);
            return;
        case CanvasFill::Kind::Horizontal:
            if (fill.fromEnd)
                Quad(x1 - r.width * a, y0, x1, y1, 1 - a, 0, 1, 1, c, mode, tex);
            else
                Quad(x0, y0, x0 + r.width * a, y1, 0, 0, a, 1, c, mode, tex);
            return;
        case CanvasFill::Kind::Vertical:
            if (fill.fromEnd)
                Quad(x0, y1 - r.height * a, x1, y1, 0, 1 - a, 1, 1, c, mode, tex);
            else
                Quad(x0, y0, x1, y0 + r.height * a, 0, 0, 1, a, c, mode, tex);
            return;
        case CanvasFill::Kind::Radial:
            break;
    }
    // A fan from the centre, clockwise from the top; corners are break points so the edges
    // stay straight.
    if (a <= 0) return;
    const float twoPi = 2 * kPi;
    // The angle from straight up to the top right corner, 45 degrees for a square. The other
    // corners mirror it, and the list below is in rising order, as the fan needs. A square at
    // amount 0.5 gets 0, 45, 135 and 180 degrees: three triangles.
    float corner = std::atan2(r.width, r.height);
    std::vector<float> angles{0};
    for (float k : {corner, kPi - corner, kPi + corner, twoPi - corner})
        if (k < a * twoPi) angles.push_back(k);
    angles.push_back(a * twoPi);
    auto at = [&](float angle) {
        float dx = std::sin(angle), dy = std::cos(angle);
        // Mirroring the direction gives the counter-clockwise sweep with the same angles, as the
        // rect is symmetric. It flips the winding, which does no harm because Flush turns culling
        // off.
        if (fill.fromEnd) dx = -dx;
        // Scale the direction out to the rect's edge, in the rect's own proportions.
        float t = 1.0f / std::max(std::abs(dx) / r.width, std::abs(dy) / r.height) * 0.5f;
        float px = dx * t, py = dy * t;
        return Vertex{r.x + r.width * 0.5f + px,
                      r.y + r.height * 0.5f + py,
                      0.5f + px / r.width,
                      0.5f + py / r.height,
                      c.r,
                      c.g,
                      c.b,
                      c.a};
    };
    // Must come before the first call of at(), which divides by both sizes.
    if (r.width <= 0 || r.height <= 0) return;
    Vertex centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
        Triangle(centre, at(angles[i]), at(angles[i + 1]), mode, tex);
}

// Greedy wrapping: characters collect in word, and endWord moves it to the line, first starting a
// new line if it would not fit. With 10-pixel characters and width 100, "hello world again"
// becomes three lines. A word wider than the rect is not split; it gets a line to itself.
std::vector<std::u32string> GlCanvas::WrapLines(const std::u32string& text, const GlFont::Atlas& atlas,
                                                float width) {
    std::vector<std::u32string> lines;
    std::u32string line, word;
    float lineW = 0, wordW = 0;
    auto endWord = [&] {
        if (!line.empty() && lineW + wordW > width) {
            // Spaces at the wrap are dropped so they do not count when DrawText aligns the line.
            while (!line.empty() && line.back() == U' ') {
                lineW -= font_.Advance(atlas, U' ');
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
            lineW = 0;
        }
        line += word;
        lineW += wordW;
        word.clear();
        wordW = 0;
    };
    for (char32_t c : text) {
        if (c == U'\n') {
            endWord();
            lines.push_back(line);
            line.clear();
            lineW = 0;
            continue;
        }
        // The space is part of the word before it, so runs of spaces are kept and count towards
        // the width.
        word.push_back(c);
        wordW += font_.Advance(atlas, c);
        if (c == U' ') endWord();
    }
    // The text's end closes the last word and line, so the result has at least one line, even for
    // empty text.
    endWord();
    lines.push_back(line);
    return lines;
}

// Lines break at '\n' alone here, and the widest counts. Empty text still measures one line high,
// but without a font the size is zero.
Vec2 GlCanvas::MeasureText(std::string_view text, float pixelSize) {
    if (!font_.ok()) return {0, 0};
    const GlFont::Atlas& atlas = font_.AtlasFor(pixelSize);
    float widest = 0, w = 0;
    int lines = 1;
    for (char32_t c : DecodeUtf8(text)) {
        if (c == U'\n') {
            ++lines;
            w = 0;
            continue;
        }
        w += font_.Advance(atlas, c);
        widest = std::max(widest, w);
    }
    return {widest, static_cast<float>(lines) * font_.LineHeight(atlas)};
}

void GlCanvas::DrawText(const CanvasRect& r, std::string_view text, float pixelSize, const Colour& c,
                        Vec2 alignment) {
    if (!font_.ok() || text.empty()) return;
    const GlFont::Atlas& atlas = font_.AtlasFor(pixelSize);
    GLuint tex = font_.Texture(atlas);
    std::vector<std::u32string> lines = WrapLines(DecodeUtf8(text), atlas, r.width);
    float lineH = font_.LineHeight(atlas);
    float blockH = lineH * static_cast<float>(lines.size());
    // The top edge of the text block, as y runs up. In a rect at y 0 and 100 high, a block of 40
    // has its top at 40, 70 or 100 for alignment 0, 0.5 or 1.
    float top = r.y + blockH + alignment.y * (r.height - blockH);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float lineW = 0;
        for (char32_t ch : lines[i]) lineW += font_.Advance(atlas, ch);
        // Whole pixels keep the glyphs as sharp as they were baked.
        float baseline = std::round(top - font_.Ascent(atlas) - lineH * static_cast<float>(i));
        float x = std::round(r.x + alignment.x * (r.width - lineW));
        for (char32_t ch : lines[i]) {
            GlGlyphQuad q;
            // Quad moves x past the character, so x must be carried through the loop even where a
            // blank glyph draws nothing.
            if (!font_.Quad(atlas, ch, x, 0, q)) continue;
            // Glyph boxes have y down and the canvas has y up, so the ends swap, along with their
            // v. With the baseline at 100, a box from -12 to 3 spans 97 to 112.
            Quad(q.min.x, baseline - q.max.y, q.max.x, baseline - q.min.y, q.uvMin.x, q.uvMax.y, q.uvMax.x,
                 q.uvMin.y, c, kGlyphs, tex);
        }
    }
}

void GlCanvas::Flush(int width, int height) {
    // The queue is dropped even when it cannot be drawn, or it would grow from frame to frame.
    if (batches_.empty() || !shader_.ok()) {
        vertices_.clear();
        batches_.clear();
        return;
    }
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE so that coverage adds up in the target: 0.5 over 0.5 gives 0.75, where
    // GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    shader_.Set("screenSize", Vec2{static_cast<float>(width), static_cast<float>(height)});
    shader_.Set("image", 0);
    glActiveTexture(GL_TEXTURE0);
    buffer_.Bind();
    // One upload serves every batch; each draws its own run of it by first and count.
    buffer_.Fill(vertices_);
    // An image's transparent margins still cost their sampling on a software renderer; a
    // scissor leaves them out without moving any pixel the image colours. The test stays on
    // through the layer: switching it costs the driver far more than moving the box.
    glEnable(GL_SCISSOR_TEST);
    const PixelBox screen{0, 0, width, height};
    PixelBox scissor = screen;
    // Sets GL to what the scissor variable says; the loop skips the call while they agree.
    glScissor(0, 0, width, height);
    trimmedDraws_ = 0;
    for (const Batch& b : batches_) {
        shader_.Set("mode", b.mode);
        if (b.minified) textures_.UseMipmaps(b.texture);
        // Sampler 0 leaves the texture's own filtering in force, which the mipmapped images and
        // the glyphs rely on.
        glBindSampler(0, b.mode == kImage && !b.minified ? bilinear_ : 0);
        glBindTexture(GL_TEXTURE_2D, b.texture);
        // Worth a change of state only when it leaves out a good part.
        PixelBox s = b.shows.area() * 8 <= b.drawn.area() * 7 ? b.shows.Intersect(screen) : screen;
        // Trimming needs at least an eighth of the drawn area to go. Of a 100x100 quad, 100x90
        // showing is drawn untrimmed, 100x80 is trimmed.
        if (s != screen) ++trimmedDraws_;
        if (s != scissor) {
            // Canvas and scissor both count from the bottom left, so no flip is needed. An
            // inside-out box becomes zero size, since GL rejects negative ones.
            glScissor(s.x0, s.y0, std::max(0, s.x1 - s.x0), std::max(0, s.y1 - s.y0));
            scissor = s;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    glDisable(GL_SCISSOR_TEST);
    // A sampler left on unit 0 would override the filtering of whatever texture is drawn there
    // next. Depth testing and culling are not turned back on, so later passes must set them.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    vertices_.clear();
    batches_.clear();
}

}  // namespace engine
