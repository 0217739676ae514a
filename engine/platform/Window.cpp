/*
 * Owns the SDL window, its OpenGL context and the custom cursor, from Open to the destructor. Open
 * builds them step by step and undoes the finished steps if a later one fails. Each frame
 * PumpEvents feeds SDL's events to the translator and acts on the signal each one returns, raising
 * events or changing the window's state. Swap then shows the frame, and on the offscreen driver
 * also limits how many frames can pile up.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A variable that is set but empty counts as not set.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

void Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& o, std::string* error) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Without this SDL tries X11 and Wayland and reports something far less helpful.
    if (!Set("SDL_VIDEODRIVER") && !Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) {
        Fail(error, "no display to open a window on (run under xvfb-run, or set SDL_VIDEODRIVER=offscreen)");
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("cannot start the video system: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they have to come
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                     o.height, flags);
    // From here on each failure undoes the earlier steps in reverse. The reason is taken first,
    // before the clean-up calls can change SDL's error text.
    if (!w) {
        Fail(error, std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext c = SDL_GL_CreateContext(w);
    if (!c) {
        Fail(error, std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Refused without swap control (Xvfb, offscreen): frames then run unthrottled, which is fine.
    SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    // The window now owns everything, and its destructor does the clean-up. The constructor is
    // private, which rules out std::make_unique.
    auto window = std::unique_ptr<Window>(new Window(w, c, o.fullscreen));
    const char* driver = SDL_GetCurrentVideoDriver();
    window->unpaced_ = driver && std::string_view(driver) == "offscreen";
    // Pads are a bonus: without the subsystem the keyboard, mouse and touch still play.
    window->gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    return window;
}

Window::Window(SDL_Window* window, SDL_GLContext context, bool fullscreen)
    : window_(window), context_(context), fullscreen_(fullscreen) {}

// The order matters: the fence belongs to the context, so it goes before the context does, and the
// context goes before its window. The video subsystem is shut down last, and the controller one
// only if it started.
Window::~Window() {
    ResetCursorImage();
    if (lastFrame_) glDeleteSync(static_cast<GLsync>(lastFrame_));
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize Window::size() const {
    PixelSize s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
}

PixelSize Window::drawableSize() const {
    PixelSize s;
    SDL_GL_GetDrawableSize(window_, &s.width, &s.height);
    return s;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

// Asking for the current mode succeeds without calling SDL. fullscreen_ changes only after SDL
// agrees, so it keeps matching the real window when a switch is refused.
bool Window::SetFullscreen(bool on, std::string* error) {
    if (on == fullscreen_) return true;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Fail(error, std::string("cannot switch fullscreen: ") + SDL_GetError());
        return false;
    }
    fullscreen_ = on;
    return true;
}

// The space is refreshed before the first event, because positions are converted while polling.
// Each signal is applied before the next event is read, and the final pointer position is set once
// the queue is empty.
void Window::PumpEvents(EventTranslator& input) {
    input.SetSpace(Space());
    SDL_Event e;
    while (SDL_PollEvent(&e)) Apply(input.Handle(e), input);
    input.FinishPump();
}

void Window::Apply(WindowSignal signal, EventTranslator& input) {
    switch (signal) {
        case WindowSignal::None:
            break;
        case WindowSignal::Quit:
            closeRequested_ = true;
            break;
        case WindowSignal::FocusLost:
            // Minimising also loses focus: one signal for both.
            if (!focused_) break;
            focused_ = false;
            onFocusLost.Raise();
            break;
        case WindowSignal::FocusGained:
            // Only a real change raises the event, so returning to the foreground and then gaining
            // focus is reported once.
            if (focused_) break;
            focused_ = true;
            onFocusGained.Raise();
            break;
        case WindowSignal::Resized: {
            // Updated at once, so mouse and touch events later in this same pump are converted
            // with the new size, and before listeners hear of the resize.
            input.SetSpace(Space());
            PixelSize d = drawableSize();
            onResized.Raise(d.width, d.height);
            break;
        }
        case WindowSignal::ToggleFullscreen: {
            std::string error;
            if (!SetFullscreen(!fullscreen_, &error)) Log::Info(error);
            break;
        }
    }
}

// Sizes are raised to at least 1 because PointerSpace::FromWindow divides by the window's width
// and height.
PointerSpace Window::Space() const {
    PixelSize w = size(), d = drawableSize();
    PointerSpace s;
    s.windowWidth = std::max(w.width, 1), s.windowHeight = std::max(w.height, 1);
    s.drawableWidth = std::max(d.width, 1), s.drawableHeight = std::max(d.height, 1);
    return s;
}

// Asks SDL for the current state first and calls it again only when that differs.
void Window::SetCursorVisible(bool visible) {
    if ((SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) != visible)
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Window::SetCursorImage(const std::uint8_t* rgba, int width, int height, int hotX, int hotY,
                            std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return false;
    };
    if (!rgba || width <= 0 || height <= 0) {
        if (error) *error = "a cursor image needs pixels";
        return false;
    }
    // The surface borrows the caller's pixels instead of copying them, so they must stay alive
    // until it is freed below. SDL takes a non-const pointer, hence the cast. Rows must be packed
    // without gaps, width * 4 bytes each.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return fail("cannot make the cursor's surface");
    // In an image 32 wide, a hot spot x of 40 becomes 31 and -1 becomes 0. SDL refuses a hot spot
    // outside the surface.
    SDL_Cursor* cursor =
        SDL_CreateColorCursor(surface, std::clamp(hotX, 0, width - 1), std::clamp(hotY, 0, height - 1));
    SDL_FreeSurface(surface);
    if (!cursor) return fail("cannot make a colour cursor");
    // The new cursor is in use before the old one is freed, and the old one is only given up once
    // nothing can fail any more.
    SDL_SetCursor(cursor);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = cursor;
    return true;
}

void Window::ResetCursorImage() {
    // Without a custom cursor there is nothing to undo, so repeated calls are harmless, including
    // the destructor's.
    if (!cursor_) return;
    SDL_SetCursor(SDL_GetDefaultCursor());
    SDL_FreeCursor(cursor_);
    cursor_ = nullptr;
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
    if (!unpaced_) return;
    // The offscreen driver's swap never waits for the frame, so the software renderer queued
    // frame after frame, up to gigabytes in seconds: here the frame before this one must be done.
    GLsync done = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Each swap leaves a fence for the next to wait on: swap 3 waits for the fence of swap 2,
    // while its own stays pending. The first swap has none to wait for.
    if (lastFrame_) {
        auto last = static_cast<GLsync>(lastFrame_);
        // The flush bit makes sure the commands are submitted, or the wait might never end by
        // itself. It gives up after 5 seconds, and the old fence is deleted either way.
        glClientWaitSync(last, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        glDeleteSync(last);
    }
    lastFrame_ = done;
}

std::string Window::glDescription() const {
    auto text = [](GLenum what) {
        // glGetString returns null on an error, such as having no current context; a question mark
        // then stands in for the text.
        const GLubyte* s = glGetString(what);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

}  // namespace engine
