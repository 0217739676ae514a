#pragma once
// Turns SDL's events into the world's input: key transitions queued for the next frame, mouse
// and touch sent to a pointer sink in screen pixels (origin bottom-left), and the pointer
// position. What concerns the window itself (close, focus, size) is handed back to the caller.

#include <SDL_events.h>

#include <map>

#include "engine/math/Math.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/PointerSink.h"

namespace engine {

class World;

// Window coordinates (top-left origin, in points) and the drawable in pixels, which differ on
// high-density screens.
struct PointerSpace {
    int windowWidth = 1, windowHeight = 1;
    int drawableWidth = 1, drawableHeight = 1;

    Vec2 FromWindow(float x, float y) const;
    Vec2 FromTouch(float normalisedX, float normalisedY) const;
};

enum class WindowSignal { None, Quit, FocusLost, FocusGained, Resized, ToggleFullscreen };

class EventTranslator {
public:
    explicit EventTranslator(World& world);

    void SetPointerSink(PointerSink* sink) { sink_ = sink; }
    void SetSpace(const PointerSpace& space) { space_ = space; }
    const PointerSpace& space() const { return space_; }

    WindowSignal Handle(const SDL_Event& event);
    const Gamepads& gamepads() const { return gamepads_; }
    // After the events of a frame: the pointer position in the current space.
    void FinishPump();

private:
    void Pointer(void (PointerSink::*what)(int, Vec2), int id, Vec2 position);
    int TouchId(SDL_FingerID finger);

    World& world_;
    PointerSink* sink_ = nullptr;
    PointerSpace space_;
    float mouseX_ = 0, mouseY_ = 0;  // window coordinates, so a resize keeps the pixel right
    bool touchPointer_ = false;      // the pointer follows the first finger, not the mouse
    Vec2 touchPosition_{0, 0};
    std::map<SDL_FingerID, int> fingers_;
    Gamepads gamepads_;
};

}  // namespace engine
