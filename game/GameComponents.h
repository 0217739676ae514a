#pragma once
// Every component type the game's scenes and templates can name, the engine's and the game's,
// in one list. The app and the tests call it before any content loads; a module that gains
// components adds its registration to GameComponents.cpp.

namespace game {

void RegisterGameComponents();

}  // namespace game
