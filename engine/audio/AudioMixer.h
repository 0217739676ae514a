#pragma once
// Mixes every channel into interleaved stereo float frames at the output rate. A device
// backend pulls frames with Render from its own thread while holding the lock it installed
// with SetLock; without a device, Advance moves the same positions without producing sound.
//
// Groups: "Master" and, routed into it, "Music" and "Effects" exist from the start.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kDefaultRate = 48000;
    static constexpr int kChannels = 2;

    explicit AudioMixer(int outputRate = kDefaultRate);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int outputRate() const;
    // The device may open at another rate than asked; playing positions keep their time.
    void SetOutputRate(int rate);

    AudioMixerGroup* master() const { return groups_.front().get(); }
    AudioMixerGroup* FindGroup(std::string_view name) const;  // null when absent
    // parent null routes into the master group.
    AudioMixerGroup* AddGroup(std::string name, AudioMixerGroup* parent = nullptr, float volumeDb = 0,
                              bool exposeVolume = true);

    std::unique_ptr<AudioChannel> CreateChannel();

    // Device side, the caller holding the lock: writes frames * 2 floats, clipped to -1..1.
    void Render(float* out, int frames);
    // Moves every position by frames without mixing, exactly as Render would.
    void Advance(std::int64_t frames);
    // Advance by a span of real time, carrying the part of a frame left over.
    void AdvanceSeconds(double seconds);
    std::int64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }

    // Silences the output while playback goes on (the application lost the focus); volumes and
    // positions are untouched, so the sound comes back exactly where it would have been.
    void SetMuted(bool muted) { muted_.store(muted, std::memory_order_relaxed); }
    bool muted() const { return muted_.load(std::memory_order_relaxed); }

    // The device's lock, taken around every main-thread change; set and dropped only while no
    // device renders. Empty functions drop it.
    void SetLock(std::function<void()> lock, std::function<void()> unlock);

    class Guard {
    public:
        explicit Guard(const AudioMixer& m) : m_(m) {
            if (m_.lock_) m_.lock_();
        }
        ~Guard() {
            if (m_.unlock_) m_.unlock_();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        const AudioMixer& m_;
    };

private:
    friend class AudioChannel;
    void Remove(AudioChannel* channel);
    void Mix(float* out, std::int64_t frames);

    int outputRate_;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<AudioChannel*> channels_;
    std::function<void()> lock_, unlock_;
    std::atomic<std::int64_t> framesMixed_{0};
    std::atomic<bool> muted_{false};
    double carry_ = 0;  // seconds not yet turned into a whole frame
};

}  // namespace engine
