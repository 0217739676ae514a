/*
 * Routes each SDL event to one of three places: the world's input for keys, the pointer sink for
 * mouse and touch, or the caller as a WindowSignal. Gamepads sees every event first and swallows
 * the controller ones. The current PointerSpace must be set before events are handled, because
 * positions are converted as they arrive. FinishPump runs after the last event and publishes one
 * pointer position for the frame, from whichever of mouse or first finger moved last.
 */
#include "engine/platform/EventTranslator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/KeyMap.h"

namespace engine {

// Scales points to pixels and flips y. With an 800x600 window on a 1600x1200 drawable, (100, 50)
// becomes (200, 1100). The window sizes are divisors, so they must not be 0.
Vec2 PointerSpace::FromWindow(float x, float y) const {
    float sx = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    float sy = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    return {x * sx, (static_cast<float>(windowHeight) - y) * sy};
}

Vec2 PointerSpace::FromTouch(float normalisedX, float normalisedY) const {
    return {normalisedX * static_cast<float>(drawableWidth),
            (1 - normalisedY) * static_cast<float>(drawableHeight)};
}

EventTranslator::EventTranslator(World& world) : world_(world), gamepads_(world.input()) {}

WindowSignal EventTranslator::Handle(const SDL_Event& e) {
    if (gamepads_.Handle(e)) return WindowSignal::None;
    switch (e.type) {
        case SDL_QUIT:
            return WindowSignal::Quit;
        case SDL_APP_WILLENTERBACKGROUND:
            return WindowSignal::FocusLost;
        case SDL_APP_DIDENTERFOREGROUND:
            return WindowSignal::FocusGained;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    return WindowSignal::Quit;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return WindowSignal::FocusLost;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    return WindowSignal::FocusGained;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    return WindowSignal::Resized;
                default:
                    return WindowSignal::None;
            }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // The system's auto-repeat is dropped, so holding a key queues a single press.
            if (e.key.repeat) return WindowSignal::None;
            Key key = keymap::FromScancode(e.key.keysym.scancode);
            bool down = e.type == SDL_KEYDOWN;
            if (key != Key::None) world_.input().QueueKey(key, down);
            // F11 is queued as an ordinary key as well as signalled, and only its press toggles.
            return down && key == Key::F11 ? WindowSignal::ToggleFullscreen : WindowSignal::None;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return WindowSignal::None;  // the finger events have it
            mouseX_ = static_cast<float>(e.motion.x), mouseY_ = static_cast<float>(e.motion.y);
            touchPointer_ = false;
            Pointer(&PointerSink::PointerMoved, PointerSink::kMouse, space_.FromWindow(mouseX_, mouseY_));
            return WindowSignal::None;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as mouse events under this id. Letting them through would
            // deliver one tap twice, as the mouse and as a finger.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return WindowSignal::None;
            mouseX_ = static_cast<float>(e.button.x), mouseY_ = static_cast<float>(e.button.y);
            touchPointer_ = false;
            Pointer(e.type == SDL_MOUSEBUTTONDOWN ? &PointerSink::PointerDown : &PointerSink::PointerUp,
                    PointerSink::kMouse, space_.FromWindow(mouseX_, mouseY_));
            return WindowSignal::None;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id = TouchId(e.tfinger.fingerId);
            Vec2 p = space_.FromTouch(e.tfinger.x, e.tfinger.y);
            // Lifting the finger does not clear touchPointer_: the pointer rests at the last touch
            // until a real mouse event takes over.
            if (id == 1) touchPointer_ = true, touchPosition_ = p;
            if (e.type == SDL_FINGERDOWN)
                Pointer(&PointerSink::PointerDown, id, p);
            else if (e.type == SDL_FINGERMOTION)
                Pointer(&PointerSink::PointerMoved, id, p);
            else {
                Pointer(&PointerSink::PointerUp, id, p);
                // Erased only after PointerUp has gone out under this id; from then on the next
                // finger down may reuse it.
                fingers_.erase(e.tfinger.fingerId);
            }
            return WindowSignal::None;
        }
        default:
            return WindowSignal::None;
    }
}

// The mouse is converted again here, with the space as it stands after the whole pump, so a resize
// without mouse movement still gives the right pixel.
void EventTranslator::FinishPump() {
    world_.input().SetPointerPosition(touchPointer_ ? touchPosition_ : space_.FromWindow(mouseX_, mouseY_));
}

void EventTranslator::Pointer(void (PointerSink::*what)(int, Vec2), int id, Vec2 position) {
    if (sink_) (sink_->*what)(id, position);
}

// The lowest id not held by another finger, so the first finger down is always 1.
int EventTranslator::TouchId(SDL_FingerID finger) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    int id = 1;
    // With ids 1 and 3 held, a new finger gets 2. Ids in use are never renumbered.
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

}  // namespace engine
