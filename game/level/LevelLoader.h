#pragma once
// The loading screen: names the planet about to be played and, 1.5 s later, loads its scene
// (or the planet selector when there is none). The scene is built in the background while the
// screen shows, so the switch itself is quick.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

class LevelLoader final : public engine::Component {
public:
    STARLANE_COMPONENT(LevelLoader);

    engine::Ref<engine::Text> planetName;

    void LoadScene();  // timed "LoadScene"

    static void Describe(engine::ComponentType<LevelLoader>& t);

protected:
    void OnStarted() override;
};

}  // namespace game
