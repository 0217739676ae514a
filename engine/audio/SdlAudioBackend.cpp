#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>

namespace engine {

namespace {
void Pull(void* user, Uint8* stream, int bytes) {
    // SDL holds the device lock around the callback.
    auto* mixer = static_cast<AudioMixer*>(user);
    mixer->Render(reinterpret_cast<float*>(stream),
                  bytes / static_cast<int>(sizeof(float) * AudioMixer::kChannels));
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(AudioMixer& mixer, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = mixer.outputRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 1024;  // about 21 ms at 48 kHz
    want.callback = Pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // Format and channel count are converted by SDL if the device differs; the rate is the
    // mixer's to follow, since it resamples anyway.
    SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mixer.SetOutputRate(have.freq);
    mixer.SetLock([device] { SDL_LockAudioDevice(device); }, [device] { SDL_UnlockAudioDevice(device); });
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(mixer, device, have.freq, have.samples));
}

SdlAudioBackend::~SdlAudioBackend() {
    SDL_CloseAudioDevice(device_);
    mixer_.SetLock({}, {});
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine
