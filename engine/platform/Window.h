#pragma once
// The game's window on SDL2 with an OpenGL 3.3 core context. Resizable to any aspect ratio,
// windowed or desktop fullscreen. It reads SDL's events each frame through an EventTranslator
// and raises its own signals: focus lost (also: the app went to the background) and gained,
// which the game's pause handling listens to, and resized with the new drawable size. F11
// switches between windowed and fullscreen.

#include <SDL_mouse.h>
#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/platform/EventTranslator.h"

namespace engine {

struct WindowOptions {
    std::string title = "Starlane";
    int width = 1280, height = 720;  // in window coordinates
    bool fullscreen = false;
    bool vsync = true;  // a driver without swap control just runs unthrottled
};

struct PixelSize {
    int width = 0, height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

class Window {
public:
    // Null, with a one-line reason, when there is no display or no OpenGL 3.3 context.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    PixelSize size() const;          // window coordinates
    PixelSize drawableSize() const;  // pixels, what the framebuffer has
    void SetSize(int width, int height);

    bool fullscreen() const { return fullscreen_; }
    // False with SDL's reason when the switch is refused; the window stays as it was.
    bool SetFullscreen(bool on, std::string* error = nullptr);

    // All pending events: input into the translator, signals raised here.
    void PumpEvents(EventTranslator& input);
    bool closeRequested() const { return closeRequested_; }
    bool focused() const { return focused_; }

    void SetCursorVisible(bool visible);
    // The system cursor drawn from RGBA pixels (rows from the top) with its hot spot in pixels
    // from the top-left (kept inside the image). False, keeping the cursor it had, with SDL's
    // reason when the platform has no colour cursors (the offscreen driver has none).
    bool SetCursorImage(const std::uint8_t* rgba, int width, int height, int hotX, int hotY,
                        std::string* error = nullptr);
    // Back to the system's own arrow.
    void ResetCursorImage();
    bool hasCursorImage() const { return cursor_ != nullptr; }

    // Shows the frame. Where the swap does not wait for the renderer (SDL's offscreen driver), it
    // waits for the frame before, so at most one frame is queued.
    void Swap();
    // "4.5 (Core Profile) Mesa ..." and the like, for the log.
    std::string glDescription() const;

    Event<> onFocusLost, onFocusGained;
    Event<int, int> onResized;  // drawable pixels

private:
    Window(SDL_Window* window, SDL_GLContext context, bool fullscreen);
    void Apply(WindowSignal signal, EventTranslator& input);
    PointerSpace Space() const;

    SDL_Window* window_;
    SDL_Cursor* cursor_ = nullptr;  // ours, while one is set
    SDL_GLContext context_;
    bool fullscreen_;
    bool gamepads_ = false;  // the game-controller subsystem started
    bool focused_ = true;
    bool closeRequested_ = false;
    bool unpaced_ = false;       // swaps return before the frame is drawn
    void* lastFrame_ = nullptr;  // the fence (GLsync) after the last swap, while unpaced
    static constexpr std::uint64_t kFrameWaitNanoseconds = 5'000'000'000;
};

}  // namespace engine
