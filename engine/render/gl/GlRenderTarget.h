#pragma once
// The offscreen framebuffer a frame is drawn into when the quality level asks for a lower
// resolution or for multisampling, and its way onto the window's framebuffer.

#include <epoxy/gl.h>

namespace engine {

class GlRenderTarget {
public:
    GlRenderTarget() = default;
    ~GlRenderTarget();
    GlRenderTarget(const GlRenderTarget&) = delete;
    GlRenderTarget& operator=(const GlRenderTarget&) = delete;

    // Makes (or keeps) buffers of that size and sample count (0: single-sampled; clamped to
    // what the driver offers) and binds them for drawing.
    void Bind(int width, int height, int samples);
    // Resolves the samples and scales the picture to fill the destination framebuffer.
    void BlitTo(GLuint destination, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    int samples() const { return samples_; }

private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = -1;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    GLuint resolveFbo_ = 0, resolveColour_ = 0;  // only when multisampled
};

}  // namespace engine
