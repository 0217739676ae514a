#pragma once
// The game's scenes by name, and the two ways of going from one to another: at once (the new
// scene replaces the current one at the end of this frame) or in the background (built over the
// next frames while the current one runs on, usually under a loading panel).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"

namespace engine {
class World;
}

namespace game {

class Scenes {
public:
    static constexpr std::string_view LOADING = "Loading";
    static constexpr std::string_view LEVELS = "Levels";
    static constexpr std::string_view JETS = "Jets";

    // Whether a progress planet has a scene of its own (0 to 5).
    static bool HasPlanetScene(std::int32_t planet);
    // "Planet_1" to "Planet_6" for planets 0 to 5; throws AuthoringError for any other value.
    static std::string PlanetScene(std::int32_t planet);
    // The progress planet whose scene this is (0 for "Planet_1" and so on), -1 for any other.
    static std::int32_t PlanetOf(std::string_view scene);
    // Where the loading screen goes for a progress planet: its scene for 0 to 5, the planet
    // selector for -1 (none chosen yet), 6 (all done) and anything else (an edited save file).
    static std::string AfterLoading(std::int32_t planet);

    static void Load(engine::World& world, std::string_view name);
    static void LoadInBackground(engine::World& world, std::string_view name);
    // The active scene again, by its own name, at once.
    static void Reload(engine::World& world);

    // Clones the loading panel under the canvas; throws AuthoringError when either is unset.
    static engine::Object* ShowLoadingPanel(const engine::Ref<engine::Object>& canvas,
                                            const engine::TemplateRef& loadingPanelPrefab);
};

}  // namespace game
