#pragma once
// Keyboard keys by position (SDL scancodes), so the arrows, Space and Control are the same
// physical keys on every layout.

#include <SDL_scancode.h>

#include "engine/core/Input.h"

namespace engine::keymap {

// Key::None for keys the game has no name for.
Key FromScancode(SDL_Scancode code);
// SDL_SCANCODE_UNKNOWN for Key::None and Key::Count.
SDL_Scancode ToScancode(Key key);

}  // namespace engine::keymap
