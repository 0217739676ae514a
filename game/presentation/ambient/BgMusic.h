#pragma once
// The music player: one for the whole run of the application. The first one created becomes
// the player and survives every scene change; the copies that later scenes bring remove
// themselves at once and play nothing. It plays its songs one after another, each picked at
// random (a song may follow itself), the next one scheduled on game time after the current
// one's length: a pause stretches the wait although the music itself plays on.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"

namespace game {

class BgMusic final : public engine::Component {
public:
    STARLANE_COMPONENT(BgMusic);

    static engine::Ref<BgMusic> bgm;  // the live player; empty until the first one is created

    std::vector<engine::ClipRef> musicClips;
    engine::Ref<engine::AudioSource> audioSource;

    // Picks a song, plays it and schedules "PlayNextSong" after its length.
    void PlayNextSong();

    static void Describe(engine::ComponentType<BgMusic>& t);

protected:
    void OnCreated() override;
    void OnStarted() override;
};

}  // namespace game
