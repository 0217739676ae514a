/*
 * Registers the AudioSource component type with the shared ComponentRegistry.
 */
#include "engine/audio/Audio.h"

#include "engine/core/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents() { ComponentRegistry::Get().Register<AudioSource>(); }

}  // namespace engine
