#pragma once
// A sound held in memory: interleaved PCM, mono or stereo, at any sample rate, kept as floats or,
// for long sounds such as music, as 16-bit samples (half the memory, and inaudibly different).
// Clips are immutable once made and shared between the clip library and every source playing
// them; the mixer resamples them to its output rate while playing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

enum class ClipStorage { Float, Pcm16 };

class AudioClip {
public:
    // samples are interleaved when channels is 2; as 16-bit samples they are clipped to -1..1.
    // Null when channels is not 1 or 2, the rate is not positive, or the sample count is not a
    // whole number of frames.
    static ClipRef Create(std::string name, std::vector<float> samples, int channels, int frequency,
                          ClipStorage storage = ClipStorage::Float);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second per channel
    long frames() const { return static_cast<long>(count_) / channels_; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }  // seconds
    std::vector<float> samples() const;  // a copy, as floats
    std::size_t bytes() const { return floats_.size() * sizeof(float) + pcm_.size() * sizeof(std::int16_t); }

    // One frame as a left/right pair; a mono sample goes to both sides.
    void Frame(long index, float& left, float& right) const {
        auto i = static_cast<std::size_t>(index);
        if (channels_ == 1) {
            left = right = Sample(i);
        } else {
            left = Sample(2 * i);
            right = Sample(2 * i + 1);
        }
    }

private:
    AudioClip(std::string name, int channels, int frequency)
        : name_(std::move(name)), channels_(channels), frequency_(frequency) {}
    float Sample(std::size_t i) const {
        return pcm_.empty() ? floats_[i] : static_cast<float>(pcm_[i]) * (1.0f / 32768.0f);
    }

    std::string name_;
    std::vector<float> floats_;
    std::vector<std::int16_t> pcm_;
    std::size_t count_ = 0;
    int channels_;
    int frequency_;
};

}  // namespace engine
