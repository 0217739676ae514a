#pragma once

namespace game {
// The music player, the moving scenery and the small display aids, for scene and template files.
void RegisterAmbientComponents();
}  // namespace game
