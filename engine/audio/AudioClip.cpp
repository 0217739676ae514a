#include "engine/audio/AudioClip.h"

namespace engine {

ClipRef AudioClip::Create(std::string name, std::vector<float> samples, int channels, int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0) return nullptr;
    if (samples.size() % static_cast<std::size_t>(channels) != 0) return nullptr;
    return ClipRef(new AudioClip(std::move(name), std::move(samples), channels, frequency));
}

}  // namespace engine
