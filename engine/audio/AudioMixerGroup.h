#pragma once
// One group of the mixer: a volume in decibels, routed into its parent group (none for the
// master). The volume is reachable by name as an exposed float parameter, so settings code can
// read and write it without knowing the group; a group built without exposing it answers false.
// The volume is atomic because the device thread reads it while the main thread sets it.

#include <atomic>
#include <string>
#include <string_view>

namespace engine {

class AudioMixerGroup {
public:
    AudioMixerGroup(std::string name, AudioMixerGroup* parent, float volumeDb, bool exposeVolume)
        : name_(std::move(name)), parent_(parent), volumeDb_(volumeDb), exposesVolume_(exposeVolume) {}

    static constexpr std::string_view kVolume = "volume";

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }

    // False, leaving value alone, when the group exposes no parameter of that name.
    bool GetFloat(std::string_view parameter, float& value) const;
    bool SetFloat(std::string_view parameter, float value);

    float volumeDb() const { return volumeDb_.load(std::memory_order_relaxed); }
    // Linear gain of this group and every group it routes into.
    float Gain() const;

private:
    std::string name_;
    AudioMixerGroup* parent_;
    std::atomic<float> volumeDb_;
    bool exposesVolume_;
};

}  // namespace engine
