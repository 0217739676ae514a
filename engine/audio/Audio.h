#pragma once
// The audio module in one include:
//   AudioClip.h       clips in memory; Synth.h makes them
//   ClipLibrary.h     clips by name for content
//   AudioMixer.h      the mixer, its groups (AudioMixerGroup.h) and channels (AudioChannel.h)
//   AudioSystem.h     the world's audio subsystem: mixer plus device or null backend
//   AudioSource.h     the scene component; MixerGroupRef.h names a group in content

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MixerGroupRef.h"
#include "engine/audio/Synth.h"

namespace engine {

// Makes the audio components known to scene and template files.
void RegisterAudioComponents();

}  // namespace engine
