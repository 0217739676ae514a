/*
 * Plays songs in a chain: OnCreated settles through the static bgm which copy is the player,
 * OnStarted sets the chain going, and each PlayNextSong schedules the next.
 */
#include "game/presentation/ambient/BgMusic.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace game {

engine::Ref<BgMusic> BgMusic::bgm;

void BgMusic::Describe(engine::ComponentType<BgMusic>& t) {
    t.field("musicClips", &BgMusic::musicClips)
        .field("audioSource", &BgMusic::audioSource)
        .timed("PlayNextSong", &BgMusic::PlayNextSong);
}

void BgMusic::OnCreated() {
    if (!bgm) {
        bgm = this;
        // Without this the player would go with its scene and the music would stop.
        world().MarkPersistent(&object());
    } else if (bgm.get() != this) {
        world().Destroy(&object());
    }
}

void BgMusic::OnStarted() {
    // A copy waiting for the end of its frame to go plays nothing meanwhile.
    if (bgm.get() == this) PlayNextSong();
}

void BgMusic::PlayNextSong() {
    // With no clips nothing is scheduled either, so the chain ends here.
    if (musicClips.empty()) return;
    engine::AudioSource* source = audioSource.get();
    if (!source) throw engine::AuthoringError("BgMusic on '" + object().path() + "': no audioSource set");
    // The upper end must be exclusive: three clips allow the indices 0, 1 and 2.
    const engine::ClipRef& clip =
        musicClips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(musicClips.size())))];
    if (!clip)
        throw engine::AuthoringError("BgMusic on '" + object().path() + "': an empty entry in musicClips");
    source->SetClip(clip);
    source->Play();
    Invoke("PlayNextSong", clip->length());
}

}  // namespace game
