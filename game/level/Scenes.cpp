/*
 * Translates between progress planets and scene names and hands scene changes to the engine's
 * world. HasPlanetScene is the single range test behind the names: PlanetScene throws where it
 * says no, while AfterLoading falls back to the planet selector. Planets count from 0, scene names
 * from 1.
 */
#include "game/level/Scenes.h"

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace game {

namespace {
constexpr std::int32_t kPlanetScenes = 6;
}  // namespace

bool Scenes::HasPlanetScene(std::int32_t planet) { return planet >= 0 && planet < kPlanetScenes; }

std::string Scenes::PlanetScene(std::int32_t planet) {
    if (!HasPlanetScene(planet))
        throw engine::AuthoringError("there is no planet scene for planet " + std::to_string(planet));
    return "Planet_" + std::to_string(planet + 1);
}

// Compares with the names PlanetScene builds, so the two stay exact inverses: "Planet_3" gives 2,
// while "Planet_7" or "Planet_03" gives -1.
std::int32_t Scenes::PlanetOf(std::string_view scene) {
    for (std::int32_t planet = 0; planet < kPlanetScenes; ++planet)
        if (scene == PlanetScene(planet)) return planet;
    return -1;
}

// The range is tested first because PlanetScene would throw for -1 or 6.
std::string Scenes::AfterLoading(std::int32_t planet) {
    return HasPlanetScene(planet) ? PlanetScene(planet) : std::string(LEVELS);
}

void Scenes::Load(engine::World& world, std::string_view name) { world.LoadScene(std::string(name)); }

void Scenes::LoadInBackground(engine::World& world, std::string_view name) {
    world.LoadSceneAsync(std::string(name));
}

void Scenes::Reload(engine::World& world) { world.LoadScene(world.activeSceneName()); }

engine::Object* Scenes::ShowLoadingPanel(const engine::Ref<engine::Object>& canvas,
                                         const engine::TemplateRef& loadingPanelPrefab) {
    if (!canvas) throw engine::AuthoringError("no canvas to show the loading panel on");
    if (loadingPanelPrefab.empty()) throw engine::AuthoringError("no loading panel template");
    return canvas->world()->Instantiate(loadingPanelPrefab, canvas.get());
}

}  // namespace game
