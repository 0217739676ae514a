#pragma once
// An animation player: clips by name, played or blended in over a fade, sampled on game time
// after all updates (before late updates, so a chase camera sees this frame's pose). Weights
// below 1 in total blend with the pose the objects had; at full weight a clip's pose is exact.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/AnimationClip.h"

namespace engine {

struct AnimationState {
    AnimationClipPtr clip;
    std::string name;
    float time = 0;
    float speed = 1;
    float weight = 0;
    float targetWeight = 0;
    float fadeRate = 0;  // weight per second towards targetWeight; 0: at once
    bool enabled = false;
};

class Animation final : public Component {
public:
    STARLANE_COMPONENT(Animation);

    std::vector<AnimationClipPtr> clips;  // played by their names
    std::string clip;                     // played on enable when playAutomatically
    bool playAutomatically = true;
    float blendTime = 0.3f;  // CrossFade's default fade

    void AddClip(AnimationClipPtr c, std::string name = {});
    // Plays at full weight and stops every other clip; false when there is no such clip.
    bool Play(std::string_view name);
    // Fades name in and every other playing clip out over fadeLength (blendTime if negative).
    // A clip that is not playing starts from its beginning; one that is goes on where it is.
    bool CrossFade(std::string_view name, float fadeLength = -1);
    void Stop();  // every clip; the pose stays where it is
    void Stop(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    AnimationState* FindState(std::string_view name);

    // Advances by dt seconds of game time and applies the pose; the render system calls it.
    void Sample(float dt);

    static void Describe(ComponentType<Animation>& t) {
        t.field("clips", &Animation::clips)
            .field("clip", &Animation::clip)
            .field("playAutomatically", &Animation::playAutomatically)
            .field("blendTime", &Animation::blendTime)
            .method("Stop", static_cast<void (Animation::*)()>(&Animation::Stop));
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void SyncStates();
    void Apply();

    std::vector<AnimationState> states_;
};

}  // namespace engine
