/*
 * Fills the process-wide registries that content refers to by name, and offers a way to hear the
 * result. RegisterStandInArt gives the effect and music names clips made by SteadyClip, and Heard
 * renders one frame so that a test can recognise a clip by its level.
 */
#include "tests/support/Registration.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/World.h"
#include "engine/render/MeshLibrary.h"
#include "game/GameComponents.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/art/Icons.h"
#include "game/presentation/art/PlanetTextures.h"
#include "tools/panelsdemo/PanelsDemoDriver.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace test {

void RegisterAllComponents() {
    game::RegisterGameComponents();
    tools::RegisterProvingGroundComponents();
    tools::RegisterPanelsDemoComponents();
}

void RegisterStandInArt() {
    // Building every model takes a while; once is enough unless a test emptied the library.
    if (!engine::MeshLibrary::Get().Find("Stopper")) game::art::RegisterGameMeshes();
    game::art::RegisterGameIcons();
    game::art::RegisterPlanetTextures();
    // Levels rise by 0.01 in list order, effects first and then songs, so the third name sounds at
    // about 0.03. Adding a name shifts the levels after it.
    float level = 0.01f;
    // The music player's songs too: every scene has one.
    std::vector<std::string_view> names(game::art::kEffectClips.begin(), game::art::kEffectClips.end());
    names.insert(names.end(), game::art::kMusicClips.begin(), game::art::kMusicClips.end());
    for (std::string_view name : names) {
        engine::ClipLibrary::Get().Register(SteadyClip(std::string(name), level));
        level += 0.01f;
    }
}

engine::ClipRef SteadyClip(std::string name, float level) {
    // 8000 / 20 is 400 samples, which makes 0.05 s on one channel.
    constexpr int kRate = 8000;
    return engine::AudioClip::Create(std::move(name), std::vector<float>(kRate / 20, level), 1, kRate);
}

float Heard(engine::World& world) {
    float out[2] = {0, 0};
    world.GetSubsystem<engine::AudioSystem>().mixer().Render(out, 1);
    return out[0];
}

}  // namespace test
