#pragma once
// A sound on a scene object: its clip, volume, loop and mixer group, played from the start,
// paused and resumed in place, stopped; plus one-shots at a volume scale.
//
// isPlaying() speaks of the source's own clip only: one-shots (PlayOneShot) sound on top of it
// but never make isPlaying() true, as in the common engines. Pause/UnPause hold and release the
// one-shots with the clip; Stop ends them too.
//
// Playback runs in real time: a time scale of 0 does not stop it. While the component is not
// enabled on an active object it is silent: disabling stops it, Play and PlayOneShot are
// ignored, and enabling plays the clip again when playOnAwake is set.

#include <memory>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/MixerGroupRef.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource final : public Component {
public:
    STARLANE_COMPONENT(AudioSource);
    static void Describe(ComponentType<AudioSource>& t);

    // Changing the clip stops the source.
    void SetClip(ClipRef clip);
    const ClipRef& clip() const { return clip_; }
    void SetVolume(float volume);  // saturates to 0..1
    float volume() const;
    void SetLoop(bool loop);
    bool loop() const { return loop_; }
    void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool playOnAwake() const { return playOnAwake_; }
    // An empty or unknown group plays through "Master".
    void SetGroup(MixerGroupRef group);
    const MixerGroupRef& group() const { return group_; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const;
    bool isPaused() const;
    float time() const;  // seconds into the clip
    void PlayOneShot(ClipRef clip, float volumeScale = 1);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void ApplyGroup();

    ClipRef clip_;
    float volume_ = 1;
    bool loop_ = false;
    bool playOnAwake_ = true;
    MixerGroupRef group_;
    std::unique_ptr<AudioChannel> channel_;  // while in a world
};

}  // namespace engine
