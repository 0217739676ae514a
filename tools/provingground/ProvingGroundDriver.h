#pragma once
// Flies one jet in the proving ground: clones the chosen jet template at the level's checkpoint
// for the station, logs the name of every event the jet raises, and starts it after a delay.
// A test bench for the jet, not part of the game's level flow.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/level/Level.h"
#include "game/ship/Spaceship.h"

namespace tools {

class ProvingGroundDriver final : public engine::Component {
public:
    STARLANE_COMPONENT(ProvingGroundDriver);

    engine::Ref<game::Level> level;  // gives the checkpoint of the station
    std::int32_t station = 0;
    std::vector<engine::TemplateRef> jetPrefabs;  // by jet index, as in the jet catalogue
    std::int32_t jetIndex = 0;
    float startDelay = 1;  // seconds of game time before StartShip

    game::Spaceship* jet() const { return jet_.get(); }

    static void Describe(engine::ComponentType<ProvingGroundDriver>& t);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void StartJet();
    void Subscribe(game::Spaceship& ship);
    void Unsubscribe(game::Spaceship& ship);
    void LogFinishReached();
    void LogSubLevelComplete();
    void LogShipCrashed();
    void LogShipMissedTrack();
    void LogEnterDarkArea();
    void LogExitDarkArea();
    void LogFuelCollected();
    void LogBoostCollected();

    engine::Ref<game::Spaceship> jet_;
};

}  // namespace tools
