#include "tests/support/Registration.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "game/GameComponents.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace test {

void RegisterAllComponents() {
    game::RegisterGameComponents();
    tools::RegisterProvingGroundComponents();
}

void RegisterStandInArt() {
    // Building every model takes a while; once is enough unless a test emptied the library.
    if (!engine::MeshLibrary::Get().Find("Stopper")) game::art::RegisterGameMeshes();
    constexpr int kRate = 8000;
    float level = 0.01f;
    for (std::string_view name : game::art::kEffectClips) {
        engine::ClipLibrary::Get().Register(
            engine::AudioClip::Create(std::string(name), std::vector<float>(kRate / 20, level), 1, kRate));
        level += 0.01f;
    }
}

}  // namespace test
