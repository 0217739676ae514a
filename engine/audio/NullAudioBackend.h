#pragma once
// No sound device (CI, headless runs): playback still advances, on the frame's unscaled time,
// so positions and isPlaying answer as they would with a device, reproducibly.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    explicit NullAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}
    void Update(double unscaledDeltaTime) override { mixer_.AdvanceSeconds(unscaledDeltaTime); }
    bool hasDevice() const override { return false; }

private:
    AudioMixer& mixer_;
};

}  // namespace engine
