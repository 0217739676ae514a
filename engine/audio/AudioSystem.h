#pragma once
// The audio subsystem of a world: the one mixer, its groups, and where the sound goes. It
// starts without a device (playback advances on each frame's unscaled time, so headless runs
// are reproducible); OpenDevice hands playback to the sound card, which then keeps real time
// itself. Either way a time scale of 0 does not stop sound. While the application is out of
// focus (AppFocus) the output is silent and playback goes on.

#include <memory>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // Opens the default sound device. When none opens, writes one log line and keeps playing
    // without sound; never fatal. Returns whether a device is in use.
    bool OpenDevice();
    bool hasDevice() const { return backend_->hasDevice(); }

    AudioMixer& mixer() { return mixer_; }
    AudioMixerGroup* FindGroup(std::string_view name) const { return mixer_.FindGroup(name); }

    void BeginFrame(World& world) override;

private:
    AudioMixer mixer_;
    std::unique_ptr<AudioBackend> backend_;  // after the mixer: closed before it
};

}  // namespace engine
