/*
 * Starts the next scene's background load and a timer together, then holds the finished scene back
 * until the timer fires. LoadScene requests the same scene again, which completes the waiting
 * load. Both work out their target from the progress planet, so it must not change in between.
 */
#include "game/level/LevelLoader.h"

#include <string>

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/Scenes.h"
#include "game/progress/GameControl.h"
#include "game/progress/Planets.h"

namespace game {

namespace {
constexpr float kShowSeconds = 1.5f;
constexpr std::int32_t kNoPlanet = -1;

GameControl& Progress() {
    if (!GameControl::control) throw engine::AuthoringError("LevelLoader: no GameControl in the scene");
    return *GameControl::control;
}
}  // namespace

// The timed name must match the text given to Invoke in OnStarted.
void LevelLoader::Describe(engine::ComponentType<LevelLoader>& t) {
    t.field("planetName", &LevelLoader::planetName).timed("LoadScene", &LevelLoader::LoadScene);
}

void LevelLoader::OnStarted() {
    if (!planetName)
        throw engine::AuthoringError("LevelLoader on '" + object().path() + "': planetName is not set");
    const std::int32_t planet = Progress().planet;
    // -1 keeps the template's text.
    if (planet >= 0 && static_cast<std::size_t>(planet) < Planets::PLANETS.size())
        planetName->text = "Planet " + std::string(Planets::PLANETS[static_cast<std::size_t>(planet)].name);
    else if (planet != kNoPlanet)
        engine::Log::Error("LevelLoader: the progress planet " + std::to_string(planet) +
                           " is outside the catalogue; going to the planet selector");
    Invoke("LoadScene", kShowSeconds);

    Scenes::LoadInBackground(world(), Scenes::AfterLoading(planet));
    // Without this the scene could take over as soon as it was built, cutting the 1.5 seconds
    // short. It must follow the load request, which creates the object it is set on.
    world().backgroundLoad()->allowSceneActivation = false;
}

// A background load of the same scene is finished here rather than started again.
void LevelLoader::LoadScene() { Scenes::Load(world(), Scenes::AfterLoading(Progress().planet)); }

}  // namespace game
