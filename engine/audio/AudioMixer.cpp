/*
 * Owns the groups, keeps a list of channels owned elsewhere, and sums those channels into one
 * output buffer. Sound comes out through Render, while Advance and AdvanceSeconds move the same
 * positions without a buffer. All three end in the private Mix, which expects the lock to be held;
 * Render takes no Guard, so its caller must hold it.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer(int outputRate) : outputRate_(outputRate > 0 ? outputRate : kDefaultRate) {
    // Master comes first because AddGroup hangs parentless groups under it.
    groups_.push_back(std::make_unique<AudioMixerGroup>("Master", nullptr, 0.0f, true));
    AddGroup("Music");
    AddGroup("Effects");
}

AudioMixer::~AudioMixer() { assert(channels_.empty() && "an audio channel outlives its mixer"); }

int AudioMixer::outputRate() const {
    Guard g(*this);
    return outputRate_;
}

void AudioMixer::SetOutputRate(int rate) {
    if (rate <= 0) return;
    Guard g(*this);
    if (rate == outputRate_) return;
    // Positions are measured in units of the output rate, so they are converted before outputRate_
    // changes, all under one lock. The carry scales too: 0.5 frame at 48000 becomes 0.25 at 24000.
    for (AudioChannel* c : channels_) c->RescalePositions(outputRate_, rate);
    carry_ = carry_ * rate / outputRate_;
    outputRate_ = rate;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    Guard g(*this);
    for (const auto& group : groups_)
        if (group->name() == name) return group.get();
    return nullptr;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent, float volumeDb,
                                      bool exposeVolume) {
    Guard g(*this);
    groups_.push_back(std::make_unique<AudioMixerGroup>(std::move(name), parent ? parent : master(), volumeDb,
                                                        exposeVolume));
    // Groups are held by unique_ptr, so this pointer stays valid when the vector grows.
    return groups_.back().get();
}

std::unique_ptr<AudioChannel> AudioMixer::CreateChannel() {
    std::unique_ptr<AudioChannel> channel(new AudioChannel(this));
    Guard g(*this);
    // Only a raw pointer is kept; the caller owns the channel, whose destructor takes it off the
    // list.
    channels_.push_back(channel.get());
    return channel;
}

void AudioMixer::Remove(AudioChannel* channel) {
    Guard g(*this);
    std::erase(channels_, channel);
}

void AudioMixer::SetLock(std::function<void()> lock, std::function<void()> unlock) {
    lock_ = std::move(lock);
    unlock_ = std::move(unlock);
}

void AudioMixer::Mix(float* out, std::int64_t frames) {
    for (AudioChannel* c : channels_) c->Mix(out, frames, outputRate_);
    framesMixed_.fetch_add(frames, std::memory_order_release);
}

void AudioMixer::Render(float* out, int frames) {
    // Channels add to the buffer, so it must start at zero.
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    Mix(out, frames);
    // Muting happens after mixing so that positions and the frame count still move on.
    if (muted()) {
        std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
        return;
    }
    for (int i = 0; i < frames * kChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(std::int64_t frames) {
    if (frames <= 0) return;
    Guard g(*this);
    Mix(nullptr, frames);
}

void AudioMixer::AdvanceSeconds(double seconds) {
    // Written this way round, the test also rejects NaN.
    if (!(seconds > 0)) return;
    Guard g(*this);
    carry_ += seconds * outputRate_;
    // Whole frames are mixed and the fraction waits for the next call. At 44100, steps of 0.125 s
    // are 5512.5 frames, giving 5512 and then 5513; without the carry, time would slip.
    double whole = std::floor(carry_);
    carry_ -= whole;
    Mix(nullptr, static_cast<std::int64_t>(whole));
}

}  // namespace engine
