/*
 * Keeps a component's sound settings and forwards them to a mixer channel that exists from
 * OnCreated to OnDestroyed. Setters store the value first and touch the channel only when there is
 * one, so settings made earlier reach it when OnCreated copies them over. Starting and resuming
 * also require the component to be active and enabled, while pausing and stopping do not.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Describe(ComponentType<AudioSource>& t) {
    t.field("clip", &AudioSource::clip_)
        .field("volume", &AudioSource::volume_)
        .field("loop", &AudioSource::loop_)
        .field("playOnAwake", &AudioSource::playOnAwake_)
        .field("group", &AudioSource::group_);
}

void AudioSource::OnCreated() {
    channel_ = world().GetSubsystem<AudioSystem>().mixer().CreateChannel();
    channel_->SetClip(clip_);
    channel_->SetVolume(volume_);
    channel_->SetLoop(loop_);
    ApplyGroup();
}

void AudioSource::OnEnabled() {
    if (playOnAwake_) Play();
}

// The channel is stopped but kept, so enabling again can play on it without setting it up anew.
void AudioSource::OnDisabled() {
    if (channel_) channel_->Stop();
}

void AudioSource::OnDestroyed() { channel_.reset(); }

void AudioSource::ApplyGroup() {
    if (!channel_) return;
    AudioMixerGroup* g = group_.Resolve();
    // Only a name that fails to resolve is logged, since an empty one is the normal way to ask for
    // Master. Both cases pass null to the channel.
    if (!g && !group_.empty())
        Log::Info("Audio: no mixer group '" + group_.name() + "' for " + object().path() +
                  ", playing through Master");
    channel_->SetGroup(g);
}

void AudioSource::SetClip(ClipRef clip) {
    clip_ = std::move(clip);
    // Hands over the member, because the parameter has already been moved from.
    if (channel_) channel_->SetClip(clip_);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (channel_) channel_->SetVolume(volume_);
}

// Clamped on reading too: Describe exposes the field itself, so a value can arrive without passing
// through SetVolume.
float AudioSource::volume() const { return std::clamp(volume_, 0.0f, 1.0f); }

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (channel_) channel_->SetLoop(loop);
}

void AudioSource::SetGroup(MixerGroupRef group) {
    group_ = std::move(group);
    ApplyGroup();
}

void AudioSource::Play() {
    if (channel_ && isActiveAndEnabled()) channel_->Play();
}

void AudioSource::Pause() {
    if (channel_) channel_->Pause();
}

void AudioSource::UnPause() {
    if (channel_ && isActiveAndEnabled()) channel_->UnPause();
}

void AudioSource::Stop() {
    if (channel_) channel_->Stop();
}

bool AudioSource::isPlaying() const { return channel_ && channel_->isPlaying(); }

bool AudioSource::isPaused() const { return channel_ && channel_->isPaused(); }

float AudioSource::time() const { return channel_ ? channel_->time() : 0.0f; }

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale) {
    if (channel_ && isActiveAndEnabled()) channel_->PlayOneShot(std::move(clip), volumeScale);
}

}  // namespace engine
