#pragma once

namespace app {
// Registers every component type of the engine and the game, so content can name them.
void RegisterAllComponents();
}  // namespace app
