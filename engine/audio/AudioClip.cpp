/*
 * Creates clips and resolves deferred ones. An ordinary clip holds its samples as floats or 16-bit
 * values; a deferred clip holds a function and, after first use, the clip it produced. Accessors
 * reach the samples through Made, which runs that function once.
 */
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
    // Ownership by shared_ptr must begin here, since Made calls shared_from_this.
    return ClipRef(clip);
}

ClipRef AudioClip::Deferred(std::string name, std::function<ClipRef()> make) {
    // The 1, 1 are placeholders; the public accessors read the made clip's values instead.
    auto* clip = new AudioClip(std::move(name), 1, 1);
    clip->pending_ = std::make_unique<Pending>();
    clip->pending_->make = std::move(make);
    return ClipRef(clip);
}

ClipRef AudioClip::Made() const {
    if (!pending_) return shared_from_this();
    // Threads asking together wait for a single run of make. If it throws, the flag stays unset
    // and the next call tries again.
    std::call_once(pending_->once, [this] {
        if (pending_->make) pending_->made = pending_->make();
        pending_->make = nullptr;
        if (pending_->made) pending_->made = pending_->made->Made();
        // A zero-frame clip stands in for a null result, so callers can use the returned pointer
        // without a test.
        if (!pending_->made) pending_->made = Create(name_, {}, 1, 1);
    });
    return pending_->made;
}

const AudioClip& AudioClip::Data() const { return pending_ ? *Made() : *this; }

std::size_t AudioClip::bytes() const {
    if (pending_) return pending_->made ? pending_->made->bytes() : 0;
    return floats_.size() * sizeof(float) + pcm_.size() * sizeof(std::int16_t);
}

std::vector<float> AudioClip::samples() const {
    if (pending_) return Made()->samples();
    if (pcm_.empty()) return floats_;
    std::vector<float> out(pcm_.size());
    for (std::size_t i = 0; i < pcm_.size(); ++i) out[i] = Sample(i);
    return out;
}

}  // namespace engine
