#pragma once
// A sound held in memory: interleaved float PCM, mono or stereo, at any sample rate. Clips are
// immutable once made and shared between the clip library and every source playing them; the
// mixer resamples them to its output rate while playing.

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // samples are interleaved when channels is 2. Null when channels is not 1 or 2, the rate is
    // not positive, or the sample count is not a whole number of frames.
    static ClipRef Create(std::string name, std::vector<float> samples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // samples per second per channel
    long frames() const { return static_cast<long>(samples_.size()) / channels_; }
    float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }  // seconds
    std::span<const float> samples() const { return samples_; }

    // One frame as a left/right pair; a mono sample goes to both sides.
    void Frame(long index, float& left, float& right) const {
        if (channels_ == 1) {
            left = right = samples_[index];
        } else {
            left = samples_[2 * index];
            right = samples_[2 * index + 1];
        }
    }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency)
        : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency) {}

    std::string name_;
    std::vector<float> samples_;
    int channels_;
    int frequency_;
};

}  // namespace engine
