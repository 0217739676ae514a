#pragma once
// Game controllers through SDL's game-controller mapping, hot-plugged. Buttons, the d-pad, the
// left stick and the triggers become keys of the world's input (Key::PadA ... Key::PadRightTrigger),
// so the game, scripts and recordings treat a pad like a keyboard. A key is held while any pad
// holds it; a pad unplugged mid-press lets go of what it held.

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <array>
#include <map>

#include "engine/core/Input.h"

namespace engine {

class Gamepads {
public:
    // Past press the stick or trigger counts as down, below release as up again: a stick resting
    // near the threshold does not chatter.
    static constexpr float kPress = 0.5f, kRelease = 0.3f;

    explicit Gamepads(Input& input) : input_(input) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // True when the event was a controller's.
    bool Handle(const SDL_Event& e);
    int connected() const { return static_cast<int>(opened_.size()); }

private:
    static constexpr std::size_t kPadKeys =
        static_cast<std::size_t>(Key::PadRightTrigger) - static_cast<std::size_t>(Key::PadA) + 1;
    using Held = std::array<bool, kPadKeys>;

    void Set(SDL_JoystickID pad, Key key, bool down);
    void Axis(SDL_JoystickID pad, Key negative, Key positive, float value);
    bool HeldByAny(Key key) const;
    void Unplug(SDL_JoystickID pad);

    Input& input_;
    std::map<SDL_JoystickID, Held> held_;
    std::map<SDL_JoystickID, SDL_GameController*> opened_;
};

}  // namespace engine
