#pragma once

namespace game {
// The free-flight ship controller, for scene and template files.
void RegisterFreeFlightComponents();
}  // namespace game
