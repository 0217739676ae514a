#pragma once
// Makes the track components known by name to scene and template files.

namespace game {

void RegisterTrackComponents();

}  // namespace game
