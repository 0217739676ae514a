/*
 * Merges all connected pads into one set of keys. Button and axis events update a table of held
 * keys per pad, and Set queues a key on the shared input only when the combined state over all
 * pads changes. Axis turns analogue values into presses and releases before they reach Set.
 * Unplugging goes through Set too, so the combined state stays right when a pad vanishes.
 */
#include "engine/platform/Gamepads.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Index into a pad's Held array. It holds only for keys from PadA to PadRightTrigger, so callers
// sort out Key::None first.
std::size_t Slot(Key key) { return static_cast<std::size_t>(key) - static_cast<std::size_t>(Key::PadA); }

Key ButtonKey(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return Key::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return Key::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return Key::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return Key::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return Key::PadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return Key::PadStart;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return Key::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return Key::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return Key::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return Key::PadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return Key::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return Key::PadDown;
        default:
            return Key::None;
    }
}

// The two halves have different divisors because Sint16 is lopsided: -32768 gives exactly -1 and
// 32767 exactly 1.
float Normalised(Sint16 v) {
    return v < 0 ? static_cast<float>(v) / 32768.0f : static_cast<float>(v) / 32767.0f;
}

}  // namespace

Gamepads::~Gamepads() {
    for (auto& [id, pad] : opened_) SDL_GameControllerClose(pad);
}

bool Gamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // The index of an added device; later events carry its instance id.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Device(std::string("Gamepad could not be opened: ") + SDL_GetError());
                return true;
            }
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            // Opening a device that is already open returns the same handle with its reference
            // count raised, so the close below gives back only the extra reference.
            if (opened_.count(id)) {
                SDL_GameControllerClose(pad);  // reported twice at start-up: keep the first
                return true;
            }
            opened_[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Device(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            return true;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_JoystickID id = e.cdevice.which;
            // Keys are let go whether or not the pad is in opened_, as held_ is filled from events
            // alone.
            Unplug(id);
            if (auto it = opened_.find(id); it != opened_.end()) {
                SDL_GameControllerClose(it->second);
                opened_.erase(it);
                Log::Device("Gamepad disconnected");
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Key key = ButtonKey(e.cbutton.button);
            if (key != Key::None) Set(e.cbutton.which, key, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            float v = Normalised(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    Axis(e.caxis.which, Key::PadStickLeft, Key::PadStickRight, v);
                    break;
                // SDL's y axis points down.
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // Up is the negative half here: a value of -1 reaches PadStickUp as an amount
                    // of +1.
                    Axis(e.caxis.which, Key::PadStickUp, Key::PadStickDown, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // A trigger rests at 0 and only goes up, so it has no negative key.
                    Axis(e.caxis.which, Key::None, Key::PadLeftTrigger, v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    Axis(e.caxis.which, Key::None, Key::PadRightTrigger, v);
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

// Compares the combined state before and after the write, so the order of these lines matters. If
// two pads hold PadA and one lets go, both readings are true and nothing is queued; the second
// release queues the key up.
void Gamepads::Set(SDL_JoystickID pad, Key key, bool down) {
    bool before = HeldByAny(key);
    held_[pad][Slot(key)] = down;
    bool after = HeldByAny(key);
    if (before != after) input_.QueueKey(key, after);
}

void Gamepads::Axis(SDL_JoystickID pad, Key negative, Key positive, float value) {
    auto apply = [&](Key key, float amount) {
        if (key == Key::None) return;
        // A pad's first axis event creates its entry here, with every key up.
        bool held = held_[pad][Slot(key)];
        if (!held && amount >= kPress) Set(pad, key, true);
        if (held && amount < kRelease) Set(pad, key, false);
    };
    apply(negative, -value);
    apply(positive, value);
}

bool Gamepads::HeldByAny(Key key) const {
    for (const auto& [id, held] : held_)
        if (held[Slot(key)]) return true;
    return false;
}

// Releases go through Set, so a key that another pad still holds stays down. The entry is erased
// after the loop because Set writes to it, and doing so leaves the iterator valid.
void Gamepads::Unplug(SDL_JoystickID pad) {
    auto it = held_.find(pad);
    if (it == held_.end()) return;
    for (std::size_t i = 0; i < kPadKeys; ++i)
        if (it->second[i]) Set(pad, static_cast<Key>(static_cast<std::size_t>(Key::PadA) + i), false);
    held_.erase(pad);
}

}  // namespace engine
