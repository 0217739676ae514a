#pragma once
// A sound held in memory: interleaved PCM, mono or stereo, at any sample rate, kept as floats or,
// for long sounds such as music, as 16-bit samples (half the memory, and inaudibly different).
// Clips are immutable once made and shared between the clip library and every source playing
// them; the mixer resamples them to its output rate while playing. A deferred clip is made the
// first time it plays (or its samples or length are asked for): a long sound that a scene names
// but may never play, such as a song, then takes no memory or start-up time until it does.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip;
using ClipRef = std::shared_ptr<const AudioClip>;

enum class ClipStorage { Float, Pcm16 };

class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    // samples are interleaved when channels is 2; as 16-bit samples they are clipped to -1..1.
    // Null when channels is not 1 or 2, the rate is not positive, or the sample count is not a
    // whole number of frames.
    static ClipRef Create(std::string name, std::vector<float> samples, int channels, int frequency,
                          ClipStorage storage = ClipStorage::Float);
    // Named now, made by `make` on first use (once; a null result is a silent clip).
    static ClipRef Deferred(std::string name, std::function<ClipRef()> make);

    // The clip that holds the samples: this one, or what a deferred clip was made into.
    ClipRef Made() const;
    bool deferred() const { return pending_ != nullptr; }

    const std::string& name() const { return name_; }
    int channels() const { return Data().channels_; }
    int frequency() const { return Data().frequency_; }  // samples per second per channel
    long frames() const { return static_cast<long>(Data().count_) / Data().channels_; }
    float length() const {
        return static_cast<float>(frames()) / static_cast<float>(frequency());
    }                                    // seconds
    std::vector<float> samples() const;  // a copy, as floats
    // Held now: a deferred clip not yet made holds none.
    std::size_t bytes() const;

    // One frame as a left/right pair; a mono sample goes to both sides. The mixer only plays
    // made clips.
    void Frame(long index, float& left, float& right) const {
        if (pending_) return Data().Frame(index, left, right);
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
    const AudioClip& Data() const;

    struct Pending {
        std::once_flag once;
        std::function<ClipRef()> make;
        ClipRef made;
    };

    std::string name_;
    std::vector<float> floats_;
    std::vector<std::int16_t> pcm_;
    std::size_t count_ = 0;
    int channels_;
    int frequency_;
    std::unique_ptr<Pending> pending_;
};

}  // namespace engine
