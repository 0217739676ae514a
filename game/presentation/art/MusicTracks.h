#pragma once
// The three songs the music player picks from: each its own key, tempo and sound.

#include "engine/audio/AudioClip.h"
#include "game/presentation/art/Sequencer.h"

namespace game::art {

inline constexpr int kMusicRate = 22050;
inline constexpr int kMusicCount = 3;

// Index 0-2, clamped.
const SongStyle& MusicStyle(int index);
engine::ClipRef BuildMusic(int index);

}  // namespace game::art
