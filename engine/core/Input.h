#pragma once
// Keyboard and pointer state for one frame. The platform layer (or a headless script) queues
// key transitions between frames; the frame loop applies them at the start of the frame, so
// "pressed this frame" and "released this frame" hold for that one frame, whatever the time scale.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

// The keys in groups, one group a line.
// clang-format off
enum class Key : int {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Left, Right, Up, Down,
    Space, Return, Escape, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash, Backslash, BackQuote,
    // Gamepad buttons, and the sticks and triggers as buttons past a threshold (any pad).
    PadA, PadB, PadX, PadY, PadBack, PadStart, PadLeftShoulder, PadRightShoulder,
    PadLeft, PadRight, PadUp, PadDown,
    PadStickLeft, PadStickRight, PadStickUp, PadStickDown, PadLeftTrigger, PadRightTrigger,
    Count
};
// clang-format on

// The keyboard's keys come first; from PadA on they are a gamepad's.
constexpr bool IsPadKey(Key k) { return k >= Key::PadA && k < Key::Count; }

std::optional<Key> ParseKey(std::string_view name);
const char* KeyName(Key key);

class Input {
public:
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return pressed_[Index(k)]; }
    bool GetKeyUp(Key k) const { return released_[Index(k)]; }

    // Queued now, seen from the start of the next frame.
    void QueueKey(Key k, bool down) { queue_.push_back({k, down}); }
    void ReleaseAll();

    // Pointer in screen pixels, origin bottom-left.
    Vec2 pointerPosition() const { return pointer_; }
    void SetPointerPosition(Vec2 p) { pointer_ = p; }

    // A full-screen overlay (a video offer, say) has the keys while it shows: the interface
    // that serves it still reads them, the game's own controls leave them alone. Overlays nest.
    void OverlayShown() { ++overlays_; }
    void OverlayGone() {
        if (overlays_ > 0) --overlays_;
    }
    bool overlayShown() const { return overlays_ > 0; }

    // Applied by the frame loop at the start of each frame.
    void BeginFrame();

    struct Transition {
        Key key;
        bool down;
    };
    // The transitions the last BeginFrame applied, in the order they were queued (a recording
    // of a play writes them down).
    const std::vector<Transition>& applied() const { return applied_; }

    // Reads the current world's input.
    static Input& Current();

private:
    static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    std::array<bool, kKeys> held_{}, pressed_{}, released_{};
    std::vector<Transition> queue_, applied_;
    Vec2 pointer_{0, 0};
    int overlays_ = 0;
};

}  // namespace engine
