/*
 * Reads and writes a group's decibel volume by parameter name, and multiplies the volumes up the
 * parent chain into one linear factor.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

bool AudioMixerGroup::GetFloat(std::string_view parameter, float& value) const {
    if (!exposesVolume_ || parameter != kVolume) return false;
    value = volumeDb();
    return true;
}

bool AudioMixerGroup::SetFloat(std::string_view parameter, float value) {
    if (!exposesVolume_ || parameter != kVolume) return false;
    volumeDb_.store(value, std::memory_order_relaxed);
    return true;
}

// A group at -20 dB under a parent at -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixerGroup::Gain() const {
    float gain = std::pow(10.0f, volumeDb() / 20.0f);
    return parent_ ? gain * parent_->Gain() : gain;
}

}  // namespace engine
