/*
 * Flies one chosen jet from one station of a level, without the full game flow around it.
 * OnStarted checks the scene's settings, clones the jet at the station's checkpoint, hooks up its
 * events, builds the controls and display, and sets the camera going; StartJet follows after a
 * delay. The camera's arrival and the jet's start can come in either order, and two flags make the
 * later one attach the camera. Jet events are logged and passed on to the display, and the ways a
 * run can end share EndRun. Scene objects are held through references that are checked before use,
 * since they may be gone.
 */
#include "tools/provingground/ProvingGroundDriver.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tools {

// StartJet is registered as timed because OnStarted schedules it by that name; the two strings
// must stay the same.
void ProvingGroundDriver::Describe(engine::ComponentType<ProvingGroundDriver>& t) {
    t.field("level", &ProvingGroundDriver::level)
        .field("station", &ProvingGroundDriver::station)
        .field("jetPrefabs", &ProvingGroundDriver::jetPrefabs)
        .field("jetIndex", &ProvingGroundDriver::jetIndex)
        .field("startDelay", &ProvingGroundDriver::startDelay)
        .field("canvas", &ProvingGroundDriver::canvas)
        .field("controlsPrefab", &ProvingGroundDriver::controlsPrefab)
        .field("hudPrefab", &ProvingGroundDriver::hudPrefab)
        .field("startFuel", &ProvingGroundDriver::startFuel)
        .field("lives", &ProvingGroundDriver::lives)
        .field("coins", &ProvingGroundDriver::coins)
        .field("cameraScript", &ProvingGroundDriver::cameraScript)
        .timed("StartJet", &ProvingGroundDriver::StartJet);
}

void ProvingGroundDriver::OnStarted() {
    game::Level* lvl = level.get();
    if (!lvl) throw engine::AuthoringError("ProvingGroundDriver on '" + object().path() + "': no level set");
    // Tested for negative first, as the cast to an unsigned size would turn -1 into a huge index.
    if (jetIndex < 0 || static_cast<std::size_t>(jetIndex) >= jetPrefabs.size())
        throw engine::AuthoringError("ProvingGroundDriver on '" + object().path() + "': jet index " +
                                     std::to_string(jetIndex) + " is outside jetPrefabs (" +
                                     std::to_string(jetPrefabs.size()) + " entries)");
    engine::Object* checkPoint = lvl->GetCheckPoint(station);
    if (!checkPoint)
        throw engine::AuthoringError("ProvingGroundDriver: station " + std::to_string(station) +
                                     " has no checkpoint object");

    const engine::TemplateRef& prefab = jetPrefabs[static_cast<std::size_t>(jetIndex)];
    // All three templates are checked before the first clone, so a missing display template is
    // reported before a jet exists.
    NeedReferences({{prefab, "jetPrefabs"}, {controlsPrefab, "controlsPrefab"}, {hudPrefab, "hudPrefab"}});
    engine::Object* clone = world().Instantiate(prefab, checkPoint->position(), checkPoint->rotation());
    auto* ship = clone->GetComponent<game::Spaceship>();
    if (!ship)
        throw engine::AuthoringError("ProvingGroundDriver: template '" + prefab.name + "' has no Spaceship");
    jet_.Reset(ship);
    // Events are hooked up before the controls, the camera or the start, so nothing the jet
    // reports from then on is missed.
    Subscribe(*ship);
    BuildControlsAndGauges(*ship);
    if (game::CameraScript* cam = cameraScript.get()) {
        cam->SetTarget(*ship);
        // Subscribed before StartCamera, so a ready signal raised during that call still arrives.
        // The camera is optional, and the run goes on without one.
        cam->onCameraReady.Subscribe(this, &ProvingGroundDriver::OnCameraReady);
        cam->StartCamera(true);
    }
    Invoke("StartJet", startDelay);
}

// Called from OnStarted once level is known to be set, which is why level is used here without a
// check. The canvas and the EventManager are looked up before anything is cloned.
void ProvingGroundDriver::BuildControlsAndGauges(game::Spaceship& ship) {
    engine::Object* parent = canvas.get();
    if (!parent)
        throw engine::AuthoringError("ProvingGroundDriver on '" + object().path() + "': no canvas set");
    auto* hub = object().GetComponent<game::EventManager>();
    if (!hub)
        throw engine::AuthoringError("ProvingGroundDriver on '" + object().path() +
                                     "' needs an EventManager on its own object");

    engine::Object* controls = world().Instantiate(controlsPrefab, parent);
    controls_.Reset(controls->GetComponent<game::InputHandler>());
    engine::Object* hud = world().Instantiate(hudPrefab, parent);
    hud_.Reset(hud->GetComponent<game::HUDHandler>());
    if (!controls_ || !hud_)
        throw engine::AuthoringError(
            "ProvingGroundDriver: the controls or display templates lack their components");
    // The gauges belong to the display clone; these references save going through hud_ each time.
    fuelGauge_ = hud_->fuelHandler;
    boostGauge_ = hud_->boostHandler;

    controls_->SetEventManager(hub);
    // The last two callbacks are how an empty tank and an expired timer end the run. They capture
    // this driver, so it has to outlive the display's use of them.
    hud_->Activate(
        ship.GetBoostDepletionRate(), ship.GetFuelDepletionRate(), level->GetTimerSeconds(station),
        [this] { OnFuelEmpty(); }, [this] { OnTimeUp(); });
    hud_->InitLives(lives);
    hud_->SetCoins(coins);
    std::string stationName = level->GetStationName(station);
    // The separator appears only with a station name: planet "Tessaly" with station "Orbital Dock"
    // gives "Tessaly : Orbital Dock", and with no station name just "Tessaly".
    hud_->SetLocation(level->GetPlanetName() + (stationName.empty() ? "" : " : " + stationName));
    ship.SetBoostHandler(boostGauge_.get());

    // One layout drives both the buttons and the gauges, so the two match for the station.
    game::HUDState layout = level->GetHudState(station);
    controls_->ActivateButtons(layout);
    hud_->ActivateHUD(layout);
    if (game::FuelHandler* fuel = fuelGauge_.get()) fuel->fuelSlider->SetValue(startFuel);
}

void ProvingGroundDriver::OnGUI() {
    game::Spaceship* ship = jet_.get();
    game::HUDHandler* hud = hud_.get();
    // The speed is cut to a whole number, not rounded: 47.9 shows as 47.
    if (ship && hud)
        hud->UpdateShipMetrics(ship->GetTotalDistanceInUnits(), static_cast<std::int32_t>(ship->speed()));
}

// Undoes the camera subscription made in OnStarted. The jet's events are released later, in
// OnDestroyed.
void ProvingGroundDriver::OnDisabled() {
    if (game::CameraScript* cam = cameraScript.get())
        cam->onCameraReady.Unsubscribe(this, &ProvingGroundDriver::OnCameraReady);
}

void ProvingGroundDriver::OnDestroyed() {
    if (game::Spaceship* ship = jet_.get()) Unsubscribe(*ship);
}

// Runs from the timer, so the jet may already be gone, and then nothing starts.
void ProvingGroundDriver::StartJet() {
    game::Spaceship* ship = jet_.get();
    if (!ship) return;
    ship->StartShip();
    if (game::HUDHandler* hud = hud_.get()) hud->StartHUD(level->GetHudState(station));
    // Set before the camera test, so if the camera isn't ready yet, OnCameraReady sees the flag
    // and does the attaching.
    jetStarted_ = true;
    // Still on its way in: the camera takes up the chase when it arrives, not with a jump.
    if (game::CameraScript* cam = cameraScript.get(); cam && cameraReady_) cam->AttachCamera();
}

// The other half of the handshake with StartJet: whichever runs second finds both flags set and
// attaches the camera.
void ProvingGroundDriver::OnCameraReady() {
    cameraReady_ = true;
    if (game::CameraScript* cam = cameraScript.get(); cam && jetStarted_) cam->AttachCamera();
}

// Shuts off input and display but leaves the jet alone. The fuel and time endings stop the jet
// themselves; the finish, crash and missed-track handlers don't.
void ProvingGroundDriver::EndRun() {
    if (game::InputHandler* c = controls_.get()) c->DeActivateButtons();
    if (game::HUDHandler* hud = hud_.get()) hud->DeActivateHUD();
}

void ProvingGroundDriver::OnFuelEmpty() {
    engine::Log::Info("onFuelEmpty");
    EndRun();
    if (game::Spaceship* ship = jet_.get()) ship->StopShip();
}

// Every pair here needs its match in Unsubscribe, or the jet would keep a handler that points at a
// destroyed driver.
void ProvingGroundDriver::Subscribe(game::Spaceship& s) {
    s.onFinishReached.Subscribe(this, &ProvingGroundDriver::LogFinishReached);
    s.onSubLevelComplete.Subscribe(this, &ProvingGroundDriver::LogSubLevelComplete);
    s.onShipCrashed.Subscribe(this, &ProvingGroundDriver::LogShipCrashed);
    s.onShipMissedTrack.Subscribe(this, &ProvingGroundDriver::LogShipMissedTrack);
    s.onEnterDarkArea.Subscribe(this, &ProvingGroundDriver::LogEnterDarkArea);
    s.onExitDarkArea.Subscribe(this, &ProvingGroundDriver::LogExitDarkArea);
    s.onFuelCollected.Subscribe(this, &ProvingGroundDriver::LogFuelCollected);
    s.onBoostCollected.Subscribe(this, &ProvingGroundDriver::LogBoostCollected);
}

void ProvingGroundDriver::Unsubscribe(game::Spaceship& s) {
    s.onFinishReached.Unsubscribe(this, &ProvingGroundDriver::LogFinishReached);
    s.onSubLevelComplete.Unsubscribe(this, &ProvingGroundDriver::LogSubLevelComplete);
    s.onShipCrashed.Unsubscribe(this, &ProvingGroundDriver::LogShipCrashed);
    s.onShipMissedTrack.Unsubscribe(this, &ProvingGroundDriver::LogShipMissedTrack);
    s.onEnterDarkArea.Unsubscribe(this, &ProvingGroundDriver::LogEnterDarkArea);
    s.onExitDarkArea.Unsubscribe(this, &ProvingGroundDriver::LogExitDarkArea);
    s.onFuelCollected.Unsubscribe(this, &ProvingGroundDriver::LogFuelCollected);
    s.onBoostCollected.Unsubscribe(this, &ProvingGroundDriver::LogBoostCollected);
}

void ProvingGroundDriver::LogFinishReached() {
    engine::Log::Info("onFinishReached");
    EndRun();
}
void ProvingGroundDriver::OnTimeUp() {
    engine::Log::Info("onTimeUp");
    EndRun();
    if (game::Spaceship* ship = jet_.get()) ship->StopShip();
}

void ProvingGroundDriver::LogSubLevelComplete() {
    engine::Log::Info("onSubLevelComplete");
    // The station's coins: its distance in units, rounded up to a multiple of 10.
    game::Spaceship* ship = jet_.get();
    game::HUDHandler* hud = hud_.get();
    if (!ship || !hud) return;
    // Adding 9 before the whole-number division rounds up: 121 gives 130 / 10 * 10 = 130, while
    // 120 gives 129 / 10 * 10 = 120.
    std::int32_t earned = (ship->GetTotalDistanceInUnits() + 9) / 10 * 10;
    coins += earned;
    // The display gets the amount earned, not the new total; the starting total was set through
    // SetCoins.
    hud->AddCoins(earned);
}
void ProvingGroundDriver::LogShipCrashed() {
    engine::Log::Info("onShipCrashed");
    EndRun();
    // Decrements first, so the display shows the lives left after the crash: 3 becomes 2.
    if (game::HUDHandler* hud = hud_.get()) hud->SetLives(--lives);
}
// Ends the run like a crash, but takes no life.
void ProvingGroundDriver::LogShipMissedTrack() {
    engine::Log::Info("onShipMissedTrack");
    EndRun();
}
void ProvingGroundDriver::LogEnterDarkArea() { engine::Log::Info("onEnterDarkArea"); }
void ProvingGroundDriver::LogExitDarkArea() { engine::Log::Info("onExitDarkArea"); }
// Pickups are passed on to the display, which is given the job of updating its gauge; this driver
// keeps no fuel count.
void ProvingGroundDriver::LogFuelCollected() {
    engine::Log::Info("onFuelCollected");
    if (game::HUDHandler* hud = hud_.get()) hud->FuelCollected();
}
void ProvingGroundDriver::LogBoostCollected() {
    engine::Log::Info("onBoostCollected");
    if (game::HUDHandler* hud = hud_.get()) hud->BoostCollected();
}

}  // namespace tools
