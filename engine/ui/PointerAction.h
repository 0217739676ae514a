#pragma once
// Pointer actions by object path, for headless scripts and tools: "press", "release", "click" or
// "cancel" the first enabled pointer target on the object at path, as a finger would but without
// a position (so it cannot pick a dropdown row or drag a slider): a release after a press by path
// is the finger lifted over the widget, so it clicks it; a cancel lifts it elsewhere; or set the value of a
// slider or dropdown as a drag or a choice would. A widget that is not interactable ignores it, with one log
// line. Paths may hold "*" segments (engine/core/ObjectPath.h).

#include <string>
#include <string_view>

namespace engine {

class World;

// False with a reason if the path names no active object with a pointer target, or the action
// is not one of the four.
bool PointerAction(World& world, std::string_view path, std::string_view action, std::string* error);
// False with a reason if the path names no active object with a pointer target, or it holds no
// value or cannot take this one.
bool PointerSetValue(World& world, std::string_view path, double value, std::string* error);

class InputScript;
// The script's pointer and set lines go to this interface layer, its resize lines to the screen
// the interface lays itself out on (engine::Screen).
void DriveInterface(InputScript& script);

}  // namespace engine
