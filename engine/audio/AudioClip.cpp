#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

ClipRef AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency,
                          ClipStorage storage) {
    if ((channels != 1 && channels != 2) || frequency <= 0) return nullptr;
    if (samples.size() % static_cast<std::size_t>(channels) != 0) return nullptr;
    auto* clip = new AudioClip(std::move(name), channels, frequency);
    clip->count_ = samples.size();
    if (storage == ClipStorage::Pcm16 && !samples.empty()) {
        clip->pcm_.resize(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            clip->pcm_[i] =
                static_cast<std::int16_t>(std::clamp(std::lround(samples[i] * 32768.0f), -32768L, 32767L));
    } else {
        clip->floats_ = std::move(samples);
    }
    return ClipRef(clip);
}

std::vector<float> AudioClip::samples() const {
    if (pcm_.empty()) return floats_;
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = Sample(i);
    return out;
}

}  // namespace engine
