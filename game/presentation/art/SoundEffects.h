#pragma once
// The game's effect sounds, synthesised: engine hum, boost, shift, lock, jump, the four hits,
// the explosion, finish, fuel warnings, the time-out beep, coins and the two button clicks.

#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game::art {

inline constexpr int kEffectRate = 22050;

// The clip of that name (one of kEffectClips), or null for an unknown name.
engine::ClipRef BuildEffect(std::string_view name);
std::vector<engine::ClipRef> BuildAllEffects();

}  // namespace game::art
