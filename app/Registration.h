#pragma once

namespace app {
// The game's art (meshes, materials, clips) and every component type its content names. The
// proving-ground tools are not among them: the executable registers those itself.
void RegisterGame();
}  // namespace app
