#pragma once
// The mixer's side of an audio source: a clip with volume, loop and group, played from the
// start, paused and resumed in place, stopped; plus one-shots mixed on top of it.
//
// One-shots (PlayOneShot) do not make isPlaying() true: like the common engines, isPlaying
// speaks only of the source's own clip. Pause and UnPause hold and release the one-shots with
// the clip; Stop ends them too. Positions advance in output frames as the mixer renders, i.e. in
// real time, whatever the game's time scale.
//
// Made by AudioMixer::CreateChannel; the mixer must outlive it. Every call takes the mixer's
// lock, so the main thread may call while the device thread renders.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;

class AudioChannel {
public:
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    // Changing the clip stops the source.
    void SetClip(ClipRef clip);
    ClipRef clip() const;
    void SetVolume(float volume);  // saturates to 0..1
    float volume() const;
    void SetLoop(bool loop);
    bool loop() const;
    void SetGroup(AudioMixerGroup* group);  // null routes to the master group
    AudioMixerGroup* group() const;

    void Play();     // from the start, also when playing or paused; nothing without a clip
    void Pause();    // nothing unless playing
    void UnPause();  // nothing unless paused
    void Stop();     // the clip and every one-shot; rewinds
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip (0 when stopped).
    float time() const;

    // volumeScale multiplies the source's volume for this sound only.
    void PlayOneShot(ClipRef clip, float volumeScale = 1);
    int oneShotCount() const;  // one-shots still sounding

private:
    friend class AudioMixer;
    explicit AudioChannel(AudioMixer* mixer) : mixer_(mixer) {}

    struct Voice {
        ClipRef clip;
        float scale = 1;
        // Position in clip frames times the output rate: exact for any pair of rates, so loop
        // points and a paused position never drift.
        std::int64_t pos = 0;
    };
    enum class State { Stopped, Playing, Paused };

    // Device side, under the mixer's lock. out may be null: then only positions move.
    void Mix(float* out, std::int64_t frames, int outputRate);
    // Returns false once a voice that does not loop has run past its end.
    static bool MixVoice(Voice& v, bool loop, float gain, float* out, std::int64_t frames, int outputRate);
    void RescalePositions(int oldRate, int newRate);

    AudioMixer* mixer_;
    AudioMixerGroup* group_ = nullptr;
    Voice main_;
    State state_ = State::Stopped;
    float volume_ = 1;
    bool loop_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
