#pragma once
// Pointer actions by object path, for headless scripts and tools: "press", "release" or "click"
// the first enabled pointer target on the object at path, as a finger would but without a
// position (so it cannot pick a dropdown row or drag a slider). A widget that is not
// interactable ignores it, with one log line.

#include <string>
#include <string_view>

namespace engine {

class World;

// False with a reason if the path names no active object with a pointer target, or the action
// is not one of the three.
bool PointerAction(World& world, std::string_view path, std::string_view action, std::string* error);

}  // namespace engine
