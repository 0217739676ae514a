#pragma once
// Flies one jet in the proving ground: clones the chosen jet template at the level's checkpoint
// for the station, logs the name of every event the jet and the fuel gauge raise, and starts it
// after a delay. It also stands in for the level flow around the jet: it hosts the input hub
// (an EventManager on its own object) and the on-screen controls, clones the heads-up display
// and drives it as the level flow does (location, lives, coins, the layout's gauges started with
// the jet, distance and speed each time the interface is drawn, pickups to the gauges), hands
// the jet the display's boost gauge (fuel empty stops the jet), switches controls and gauges off
// when the run ends, counts the station's coins up on completion and takes a life on a crash. The chase
// camera, when set, flies in from its menu spot at the start and chases the jet once both the jet flies and
// the camera has arrived. A test bench for the jet, not part of the game's level flow.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/gauges/BoostHandler.h"
#include "game/gauges/FuelHandler.h"
#include "game/input/EventManager.h"
#include "game/input/InputHandler.h"
#include "game/level/Level.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/ship/Spaceship.h"
#include "game/ui/HUDHandler.h"

namespace tools {

class ProvingGroundDriver final : public engine::Component {
public:
    STARLANE_COMPONENT(ProvingGroundDriver);

    engine::Ref<game::Level> level;  // gives the checkpoint of the station
    std::int32_t station = 0;
    std::vector<engine::TemplateRef> jetPrefabs;  // by jet index, as in the jet catalogue
    std::int32_t jetIndex = 0;
    float startDelay = 1;                // seconds of game time before StartShip
    engine::Ref<engine::Object> canvas;  // parent of the controls and the gauges
    engine::TemplateRef controlsPrefab;
    engine::TemplateRef hudPrefab;
    float startFuel = 50;    // the fuel bar's value at the start; small values test an empty tank
    std::int32_t lives = 3;  // shown by the display; a crash takes one
    std::int32_t coins = 0;  // shown by the display; completing the station adds its coins
    engine::Ref<game::CameraScript> cameraScript;  // may be empty: then nobody watches

    game::Spaceship* jet() const { return jet_.get(); }
    game::FuelHandler* fuelGauge() const { return fuelGauge_.get(); }
    game::BoostHandler* boostGauge() const { return boostGauge_.get(); }
    game::InputHandler* controls() const { return controls_.get(); }
    game::HUDHandler* hud() const { return hud_.get(); }

    // Starts the jet and the fuel drain together; the timed start calls it.
    void StartJet();

    static void Describe(engine::ComponentType<ProvingGroundDriver>& t);

protected:
    void OnStarted() override;
    void OnGUI() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    void BuildControlsAndGauges(game::Spaceship& ship);
    void EndRun();  // controls and gauges off, as the level flow does when a run ends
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
    void OnFuelEmpty();
    void OnTimeUp();
    void OnCameraReady();

    engine::Ref<game::Spaceship> jet_;
    engine::Ref<game::InputHandler> controls_;
    engine::Ref<game::HUDHandler> hud_;
    engine::Ref<game::FuelHandler> fuelGauge_;
    engine::Ref<game::BoostHandler> boostGauge_;
    bool jetStarted_ = false;
    bool cameraReady_ = false;
};

}  // namespace tools
