/*
 * Plays named clips on an object and the objects below it, keeping one playback state per clip
 * name. Play, CrossFade and Stop only edit those states: which are enabled, their weights and
 * their fade rates. Sample then does the work of a step: it advances times and weights, has Apply
 * write the blended pose, and last disables states that have faded out or ended. States are made
 * by FindState on demand, so clips added later are picked up at the next Play or CrossFade.
 */
#include "engine/render/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
// Weighted blend of a property: contributions in order, the first (the current pose) weighted
// by whatever the clips leave over. A lone contribution at full weight comes out unchanged.
template <class T>
struct Blend {
    T value{};
    float total = 0;
    void Add(const T& v, float w) {
        if (w <= 0) return;
        total += w;
        // True for the first positive weight: it replaces the default value, which must not enter
        // the mix.
        if (total == w) {
            value = v;
        } else if constexpr (std::is_same_v<T, Quat>) {
            value = Slerp(value, v, w / total);
        } else {
            // Dividing by the total so far makes this a running weighted average: 0 at weight 0.4,
            // then 10 at 0.6, gives 0 + 10 * (0.6 / 1) = 6. The weights need not add up to 1.
            value = value + (v - value) * (w / total);
        }
    }
};
}  // namespace

void Animation::OnEnabled() {
    RenderSystem::Of(world()).Track(this);
    // Disabling leaves the states alone, so after re-enabling, a clip still under way goes on from
    // its time and the automatic clip is not started over it.
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::OnDisabled() { RenderSystem::Untrack(world(), this); }

void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) return;
    if (!name.empty() && name != c->name) {
        // Another name for the same keys: a copy that shares nothing mutable with the original.
        auto renamed = std::make_shared<AnimationClip>(*c);
        renamed->name = std::move(name);
        c = std::move(renamed);
    }
    clips.push_back(std::move(c));
}

void Animation::SyncStates() {
    // Clips may be added after load; a state per clip, matched by name, in clip order.
    for (auto& c : clips) {
        if (!c) continue;
        auto it = std::find_if(states_.begin(), states_.end(),
                               [&](const AnimationState& s) { return s.name == c->name; });
        if (it == states_.end()) {
            AnimationState s;
            s.clip = c;
            s.name = c->name;
            states_.push_back(std::move(s));
        } else {
            // The state keeps its time and weight when the clip behind the name changes. With two
            // clips of one name, the later in the list is the one played.
            it->clip = c;
        }
    }
}

AnimationState* Animation::FindState(std::string_view name) {
    // Syncing can grow states_ and move its elements, so a returned pointer holds only until a
    // later call that adds a state.
    SyncStates();
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = FindState(name);
    if (!target) return false;
    for (auto& s : states_)
        if (&s != target) s.enabled = false, s.weight = s.targetWeight = 0;
    // A clip already playing, even one fading out, keeps its time.
    if (!target->enabled) target->time = 0;
    target->enabled = true;
    target->weight = target->targetWeight = 1;
    target->fadeRate = 0;
    return true;
}

bool Animation::CrossFade(std::string_view name, float fadeLength) {
    if (fadeLength < 0) fadeLength = blendTime;
    // No fade to run, so switch at once; this also keeps the division below from a zero length.
    if (fadeLength <= 0) return Play(name);
    AnimationState* target = FindState(name);
    if (!target) return false;
    // A full swing from 0 to 1 takes fadeLength: 0.5 s gives 2 per second, so a step of 0.1 s
    // moves a weight by 0.2.
    float rate = 1 / fadeLength;
    for (auto& s : states_) {
        if (&s == target || !s.enabled) continue;
        s.targetWeight = 0;
        s.fadeRate = rate;
    }
    if (!target->enabled) {
        target->time = 0;
        target->weight = 0;
        target->enabled = true;
    }
    target->targetWeight = 1;
    target->fadeRate = rate;
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) s.enabled = false, s.weight = s.targetWeight = 0;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = FindState(name)) s->enabled = false, s->weight = s->targetWeight = 0;
}

bool Animation::IsPlaying(std::string_view name) const {
    // Being const, this does not sync; a clip that has no state yet cannot be playing.
    for (auto& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

bool Animation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const AnimationState& s) { return s.enabled; });
}

void Animation::Sample(float dt) {
    if (dt <= 0 || !isPlaying()) return;
    for (auto& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        s.weight = s.fadeRate > 0 ? MoveTowards(s.weight, s.targetWeight, s.fadeRate * dt) : s.targetWeight;
    }
    // The pose is applied before anything is disabled, so a Once clip still shows its end: length
    // 0.5, time 0.48 and dt 0.1 give 0.58, which Apply clamps to 0.5.
    Apply();
    for (auto& s : states_) {
        if (!s.enabled) continue;
        float length = s.clip->length;
        bool faded = s.targetWeight == 0 && s.weight == 0;
        bool ended = s.clip->wrapMode == WrapMode::Once && s.time >= length;
        if (faded || ended) s.enabled = false, s.weight = 0;
    }
}

void Animation::Apply() {
    // Each animated (object, channel) once, blended over every enabled state that drives it.
    struct Target {
        Object* object;
        Blend<Vec3> position, scale;
        Blend<Quat> rotation;
        bool hasPosition = false, hasRotation = false, hasScale = false;
    };
    std::vector<Target> targets;
    float totalWeight = 0;
    for (auto& s : states_)
        if (s.enabled) totalWeight += s.weight;
    // The current pose gets what the weights leave below 1: a clip at 0.25 leaves 0.75, so a pose
    // of 0 and a clip value of 4 give 1.
    float rest = std::max(0.0f, 1 - totalWeight);

    for (auto& s : states_) {
        if (!s.enabled || s.weight <= 0) continue;
        const AnimationClip& c = *s.clip;
        float t = s.time;
        // Time 2.5 in a looping clip of length 1 samples at 0.5. A zero length takes the other
        // branch, as fmod by 0 gives NaN.
        if (c.wrapMode == WrapMode::Loop && c.length > 0)
            t = std::fmod(t, c.length);
        else
            t = std::min(t, c.length);
        for (auto& tr : c.tracks) {
            Object* o = tr.path.empty() ? &object() : object().FindPath(tr.path);
            if (!o) continue;
            auto it =
                std::find_if(targets.begin(), targets.end(), [o](const Target& x) { return x.object == o; });
            if (it == targets.end()) {
                // Each channel keeps its own total, so a clip without keys for it has no say: with
                // two clips at 0.5, a channel only one of them has takes that clip's value in
                // full.
                targets.push_back(Target{o, {}, {}, {}});
                it = targets.end() - 1;
                it->position.Add(o->localPosition(), rest);
                it->rotation.Add(o->localRotation(), rest);
                it->scale.Add(o->localScale(), rest);
            }
            if (!tr.position.empty())
                it->position.Add(AnimationClip::Sample(tr.position, t), s.weight), it->hasPosition = true;
            if (!tr.rotation.empty())
                it->rotation.Add(AnimationClip::Sample(tr.rotation, t), s.weight), it->hasRotation = true;
            if (!tr.scale.empty())
                it->scale.Add(AnimationClip::Sample(tr.scale, t), s.weight), it->hasScale = true;
        }
    }
    // Writing waits until every state is gathered, so no blend starts from a half-updated pose.
    // Channels without keys are not set at all.
    for (auto& x : targets) {
        if (x.hasPosition) x.object->SetLocalPosition(x.position.value);
        if (x.hasRotation) x.object->SetLocalRotation(x.rotation.value);
        if (x.hasScale) x.object->SetLocalScale(x.scale.value);
    }
}

}  // namespace engine
