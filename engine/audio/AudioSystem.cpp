/*
 * Starts a world's sound on the silent backend, swaps in a real device on request, and each frame
 * sets the mute from the focus and passes unscaled time to whichever backend is in use.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/AppFocus.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World&) : backend_(std::make_unique<NullAudioBackend>(mixer_)) {}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::OpenDevice() {
    if (backend_->hasDevice()) return true;
    std::string error;
    auto device = SdlAudioBackend::Open(mixer_, error);
    if (!device) {
        Log::Info("Audio: no sound device (" + error + "), playing silently");
        return false;
    }
    // Replaced only once the device is open, so a failed attempt leaves the silent backend
    // advancing playback.
    backend_ = std::move(device);
    return true;
}

void AudioSystem::BeginFrame(World& world) {
    // An application out of focus (another window, the background) makes no sound.
    if (const AppFocus* focus = world.FindSubsystem<AppFocus>()) mixer_.SetMuted(!focus->focused());
    backend_->Update(world.time().unscaledDeltaTime);
}

}  // namespace engine
