#pragma once
// The sound device through SDL: its callback pulls frames from the mixer on SDL's audio
// thread, and main-thread changes take SDL's device lock.

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    // Null, with the reason in error, when no device opens. The mixer must outlive the backend.
    static std::unique_ptr<SdlAudioBackend> Open(AudioMixer& mixer, std::string& error);
    ~SdlAudioBackend() override;

    void Update(double) override {}
    bool hasDevice() const override { return true; }
    int outputRate() const { return rate_; }
    int bufferFrames() const { return bufferFrames_; }

private:
    SdlAudioBackend(AudioMixer& mixer, unsigned device, int rate, int bufferFrames)
        : mixer_(mixer), device_(device), rate_(rate), bufferFrames_(bufferFrames) {}

    AudioMixer& mixer_;
    unsigned device_;
    int rate_;
    int bufferFrames_;
};

}  // namespace engine
