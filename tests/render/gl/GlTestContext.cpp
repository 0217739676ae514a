/*
 * Starts SDL video, then makes a hidden window, then a GL context on it, stopping at the first
 * step that fails and keeping SDL's reason in error_. Nothing is thrown, so callers must check
 * ok() before drawing. The destructor releases whatever was made, in reverse order.
 */
#include "GlTestContext.h"

#include <SDL.h>

#include <cstdlib>

namespace test {

GlTestContext::GlTestContext(int width, int height, bool es) : width_(width), height_(height) {
    // No display here: SDL does not fall back to its offscreen driver by itself.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("SDL_Init: ") + SDL_GetError();
        return;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    window_ = SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
        error_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return;
    }
    // On success the requested size is replaced by the drawable's real size in pixels.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_)
        error_ = std::string("SDL_GL_CreateContext: ") + SDL_GetError();
    else
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
}

GlTestContext::~GlTestContext() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace test
