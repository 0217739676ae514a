/*
 * Holds the playback state of one sound source and adds its sound into the mixer's buffer. Control
 * calls take the mixer's Guard and change the clip, state or one-shot list; the mixer then pulls
 * sound through Mix, which runs with the lock already held and so takes none. Play and PlayOneShot
 * resolve deferred clips before locking, so the voices they start hold real samples.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"

namespace engine {

// Remove waits for the lock, so the mixer has let go of this channel before its members are
// destroyed.
AudioChannel::~AudioChannel() { mixer_->Remove(this); }

void AudioChannel::SetClip(ClipRef clip) {
    AudioMixer::Guard g(*mixer_);
    // A fresh Voice also resets the position to 0. One-shots are left sounding.
    main_ = Voice{std::move(clip)};
    state_ = State::Stopped;
}

ClipRef AudioChannel::clip() const {
    AudioMixer::Guard g(*mixer_);
    return main_.clip;
}

void AudioChannel::SetVolume(float volume) {
    AudioMixer::Guard g(*mixer_);
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioChannel::volume() const {
    AudioMixer::Guard g(*mixer_);
    return volume_;
}

void AudioChannel::SetLoop(bool loop) {
    AudioMixer::Guard g(*mixer_);
    loop_ = loop;
}

bool AudioChannel::loop() const {
    AudioMixer::Guard g(*mixer_);
    return loop_;
}

void AudioChannel::SetGroup(AudioMixerGroup* group) {
    AudioMixer::Guard g(*mixer_);
    group_ = group;
}

AudioMixerGroup* AudioChannel::group() const {
    AudioMixer::Guard g(*mixer_);
    return group_ ? group_ : mixer_->master();
}

void AudioChannel::Play() {
    // A deferred clip is made here, outside the lock, so the mixer never waits on it.
    ClipRef named = clip();
    ClipRef made = named ? named->Made() : nullptr;
    AudioMixer::Guard g(*mixer_);
    // The lock was free while the clip was being made, so SetClip may have run meanwhile; its
    // newer clip then wins. After this, clip() returns the made clip, not the deferred one.
    if (main_.clip == named) main_.clip = std::move(made);
    main_.pos = 0;
    // An empty clip must not enter Playing, because MixVoice takes positions modulo the clip's
    // length.
    state_ = main_.clip && main_.clip->frames() > 0 ? State::Playing : State::Stopped;
}

void AudioChannel::Pause() {
    AudioMixer::Guard g(*mixer_);
    // While only one-shots sound the state is Stopped, so Pause does not hold them.
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioChannel::UnPause() {
    AudioMixer::Guard g(*mixer_);
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioChannel::Stop() {
    AudioMixer::Guard g(*mixer_);
    state_ = State::Stopped;
    main_.pos = 0;
    oneShots_.clear();
}

bool AudioChannel::isPlaying() const {
    AudioMixer::Guard g(*mixer_);
    return state_ == State::Playing;
}

bool AudioChannel::isPaused() const {
    AudioMixer::Guard g(*mixer_);
    return state_ == State::Paused;
}

float AudioChannel::time() const {
    AudioMixer::Guard g(*mixer_);
    if (!main_.clip || state_ == State::Stopped) return 0;
    // With a 24000 Hz clip and 48000 Hz output, one second of rendering adds 24000 * 48000 to pos;
    // dividing by the output rate gives 24000 clip frames, and by the frequency 1 second.
    double frames = static_cast<double>(main_.pos) / mixer_->outputRate_;
    return static_cast<float>(frames / main_.clip->frequency());
}

void AudioChannel::PlayOneShot(ClipRef clip, float volumeScale) {
    if (clip) clip = clip->Made();
    if (!clip || clip->frames() == 0) return;
    AudioMixer::Guard g(*mixer_);
    // Each call adds its own voice, so the same clip can overlap itself. Added while paused, it
    // waits for UnPause.
    oneShots_.push_back(Voice{std::move(clip), volumeScale});
}

int AudioChannel::oneShotCount() const {
    AudioMixer::Guard g(*mixer_);
    return static_cast<int>(oneShots_.size());
}

void AudioChannel::Mix(float* out, std::int64_t frames, int outputRate) {
    if (state_ == State::Paused) return;
    float gain = volume_ * (group_ ? group_->Gain() : mixer_->master()->Gain());
    if (state_ == State::Playing && !MixVoice(main_, loop_, gain, out, frames, outputRate)) {
        state_ = State::Stopped;
        main_.pos = 0;
    }
    // The predicate does the mixing as well as the test; erase_if applies it once to each voice,
    // so finished ones drop out in the same pass.
    std::erase_if(oneShots_,
                  [&](Voice& v) { return !MixVoice(v, false, gain * v.scale, out, frames, outputRate); });
}

bool AudioChannel::MixVoice(Voice& v, bool loop, float gain, float* out, std::int64_t frames,
                            int outputRate) {
    const AudioClip& clip = *v.clip;
    const std::int64_t end = static_cast<std::int64_t>(clip.frames()) * outputRate;
    // One output frame moves pos by the clip's frequency. A 22050 Hz clip at 44100 Hz output steps
    // 22050, so the second output frame reads index 0 with frac 0.5.
    const std::int64_t step = clip.frequency();
    if (!out) {
        v.pos += step * frames;
        if (v.pos < end) return true;
        if (!loop) return false;
        // The remainder keeps the overshoot, so a loop stays in time even when one advance covers
        // several rounds.
        v.pos %= end;
        return true;
    }
    const long last = clip.frames() - 1;
    for (std::int64_t i = 0; i < frames; ++i) {
        // Linear interpolation between the two clip frames around the position.
        long index = static_cast<long>(v.pos / outputRate);
        float frac = static_cast<float>(v.pos % outputRate) / static_cast<float>(outputRate);
        // A loop blends its last frame into the first; otherwise the last frame is held.
        long next = index < last ? index + 1 : (loop ? 0 : last);
        float l0, r0, l1, r1;
        clip.Frame(index, l0, r0);
        clip.Frame(next, l1, r1);
        out[2 * i] += (l0 + (l1 - l0) * frac) * gain;
        out[2 * i + 1] += (r0 + (r1 - r0) * frac) * gain;
        v.pos += step;
        if (v.pos >= end) {
            if (!loop) return false;
            v.pos %= end;
        }
    }
    return true;
}

void AudioChannel::RescalePositions(int oldRate, int newRate) {
    // Whole clip frames and the remainder are scaled separately, which avoids the large product
    // pos * newRate. From 48000 to 44100, pos 72000 (1.5 frames) becomes 44100 + 22050 = 66150,
    // still 1.5 frames.
    auto rescale = [&](Voice& v) { v.pos = v.pos / oldRate * newRate + v.pos % oldRate * newRate / oldRate; };
    rescale(main_);
    for (Voice& v : oneShots_) rescale(v);
}

}  // namespace engine
