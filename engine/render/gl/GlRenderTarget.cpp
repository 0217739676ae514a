/*
 * Scene drawing goes into renderbuffers of a chosen size and sample count, and the finished colour
 * is then copied to another framebuffer. Bind has to come first: it rebuilds the buffers only when
 * the size or sample count changes, then makes them current. BlitTo takes two steps for a
 * multisampled picture, resolving it at its own size before scaling it. All of it, destruction
 * included, needs the owning GL context current.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {

GlRenderTarget::~GlRenderTarget() { Release(); }

// GL ignores the name 0 in these deletes, so this also works before the first Bind and when no
// resolve buffers were made.
void GlRenderTarget::Release() {
    GLuint fbos[] = {fbo_, resolveFbo_};
    GLuint rbs[] = {colour_, depth_, resolveColour_};
    glDeleteFramebuffers(2, fbos);
    glDeleteRenderbuffers(3, rbs);
    fbo_ = resolveFbo_ = colour_ = depth_ = resolveColour_ = 0;
    width_ = height_ = 0;
    // No clamped count equals -1, so the next Bind is sure to build.
    samples_ = -1;
}

void GlRenderTarget::Bind(int width, int height, int samples) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below: a request for 16 where the driver offers 8 compares as
    // 8 and keeps the buffers.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    if (samples == 1) samples = 0;
    if (width != width_ || height != height_ || samples != samples_) {
        Release();
        width_ = width;
        height_ = height;
        samples_ = samples;
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("Offscreen framebuffer incomplete at " + std::to_string(width) + "x" +
                       std::to_string(height) + ", " + std::to_string(samples) + " samples");
        // The resolve side has no depth buffer because only colour is blitted.
        if (samples > 0) {
            glGenFramebuffers(1, &resolveFbo_);
            glGenRenderbuffers(1, &resolveColour_);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColour_);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColour_);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    // Done even when nothing was rebuilt, since BlitTo leaves the destination bound.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, width_, height_);
}

void GlRenderTarget::BlitTo(GLuint destination, int width, int height) {
    GLuint source = fbo_;
    if (samples_ > 0) {
        // A multisampled source can only be blitted at its own size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        source = resolveFbo_;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, destination);
    // At equal sizes pixels are copied one to one; 960x540 onto 1920x1080 is interpolated.
    GLenum filter = (width == width_ && height == height_) ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
    // Later draws land in the destination, but the viewport is still the one Bind set.
    glBindFramebuffer(GL_FRAMEBUFFER, destination);
}

}  // namespace engine
