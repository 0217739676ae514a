#include "tools/provingground/ProvingGroundDriver.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace tools {

void ProvingGroundDriver::Describe(engine::ComponentType<ProvingGroundDriver>& t) {
    t.field("level", &ProvingGroundDriver::level)
        .field("station", &ProvingGroundDriver::station)
        .field("jetPrefabs", &ProvingGroundDriver::jetPrefabs)
        .field("jetIndex", &ProvingGroundDriver::jetIndex)
        .field("startDelay", &ProvingGroundDriver::startDelay)
        .field("canvas", &ProvingGroundDriver::canvas)
        .field("controlsPrefab", &ProvingGroundDriver::controlsPrefab)
        .field("fuelGaugePrefab", &ProvingGroundDriver::fuelGaugePrefab)
        .field("boostGaugePrefab", &ProvingGroundDriver::boostGaugePrefab)
        .field("startFuel", &ProvingGroundDriver::startFuel)
        .field("cameraScript", &ProvingGroundDriver::cameraScript)
        .timed("StartJet", &ProvingGroundDriver::StartJet);
}

void ProvingGroundDriver::OnStarted() {
    game::Level* lvl = level.get();
    if (!lvl) throw engine::AuthoringError("ProvingGroundDriver on '" + object().path() + "': no level set");
    if (jetIndex < 0 || static_cast<std::size_t>(jetIndex) >= jetPrefabs.size())
        throw engine::AuthoringError("ProvingGroundDriver on '" + object().path() + "': jet index " +
                                     std::to_string(jetIndex) + " is outside jetPrefabs (" +
                                     std::to_string(jetPrefabs.size()) + " entries)");
    engine::Object* checkPoint = lvl->GetCheckPoint(station);
    if (!checkPoint)
        throw engine::AuthoringError("ProvingGroundDriver: station " + std::to_string(station) +
                                     " has no checkpoint object");

    const engine::TemplateRef& prefab = jetPrefabs[static_cast<std::size_t>(jetIndex)];
    Need({{prefab, "jetPrefabs"},
          {controlsPrefab, "controlsPrefab"},
          {fuelGaugePrefab, "fuelGaugePrefab"},
          {boostGaugePrefab, "boostGaugePrefab"}});
    engine::Object* clone = world().Instantiate(prefab, checkPoint->position(), checkPoint->rotation());
    auto* ship = clone->GetComponent<game::Spaceship>();
    if (!ship)
        throw engine::AuthoringError("ProvingGroundDriver: template '" + prefab.name + "' has no Spaceship");
    jet_.Reset(ship);
    Subscribe(*ship);
    BuildControlsAndGauges(*ship);
    if (game::CameraScript* cam = cameraScript.get()) {
        cam->SetTarget(*ship);
        cam->onCameraReady.Subscribe(this, &ProvingGroundDriver::OnCameraReady);
        cam->StartCamera(true);
    }
    Invoke("StartJet", startDelay);
}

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
    engine::Object* fuel = world().Instantiate(fuelGaugePrefab, parent);
    fuelGauge_.Reset(fuel->GetComponent<game::FuelHandler>());
    engine::Object* boost = world().Instantiate(boostGaugePrefab, parent);
    boostGauge_.Reset(boost->GetComponent<game::BoostHandler>());
    if (!controls_ || !fuelGauge_ || !boostGauge_)
        throw engine::AuthoringError(
            "ProvingGroundDriver: the controls or gauge templates lack their components");

    controls_->SetEventManager(hub);
    controls_->ActivateButtons(level->GetHudState(station));
    boostGauge_->Activate(ship.GetBoostDepletionRate());
    ship.SetBoostHandler(boostGauge_.get());
    fuelGauge_->Activate(ship.GetFuelDepletionRate());
    fuelGauge_->fuelSlider->SetValue(startFuel);
    fuelGauge_->onFuelEmpty.Subscribe(this, &ProvingGroundDriver::OnFuelEmpty);
}

void ProvingGroundDriver::OnDisabled() {
    if (game::CameraScript* cam = cameraScript.get())
        cam->onCameraReady.Unsubscribe(this, &ProvingGroundDriver::OnCameraReady);
}

void ProvingGroundDriver::OnDestroyed() {
    if (game::Spaceship* ship = jet_.get()) Unsubscribe(*ship);
    if (game::FuelHandler* fuel = fuelGauge_.get())
        fuel->onFuelEmpty.Unsubscribe(this, &ProvingGroundDriver::OnFuelEmpty);
}

void ProvingGroundDriver::StartJet() {
    game::Spaceship* ship = jet_.get();
    if (!ship) return;
    ship->StartShip();
    if (game::FuelHandler* fuel = fuelGauge_.get()) fuel->StartDepletion();
    jetStarted_ = true;
    // Still on its way in: the camera takes up the chase when it arrives, not with a jump.
    if (game::CameraScript* cam = cameraScript.get(); cam && cameraReady_) cam->AttachCamera();
}

void ProvingGroundDriver::OnCameraReady() {
    cameraReady_ = true;
    if (game::CameraScript* cam = cameraScript.get(); cam && jetStarted_) cam->AttachCamera();
}

void ProvingGroundDriver::EndRun() {
    if (game::InputHandler* c = controls_.get()) c->DeActivateButtons();
    if (game::FuelHandler* fuel = fuelGauge_.get()) fuel->DeActivate();
    if (game::BoostHandler* boost = boostGauge_.get()) boost->DeActivate();
}

void ProvingGroundDriver::OnFuelEmpty() {
    engine::Log::Info("onFuelEmpty");
    EndRun();
    if (game::Spaceship* ship = jet_.get()) ship->StopShip();
}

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
void ProvingGroundDriver::LogSubLevelComplete() { engine::Log::Info("onSubLevelComplete"); }
void ProvingGroundDriver::LogShipCrashed() {
    engine::Log::Info("onShipCrashed");
    EndRun();
}
void ProvingGroundDriver::LogShipMissedTrack() {
    engine::Log::Info("onShipMissedTrack");
    EndRun();
}
void ProvingGroundDriver::LogEnterDarkArea() { engine::Log::Info("onEnterDarkArea"); }
void ProvingGroundDriver::LogExitDarkArea() { engine::Log::Info("onExitDarkArea"); }
void ProvingGroundDriver::LogFuelCollected() {
    engine::Log::Info("onFuelCollected");
    if (game::FuelHandler* fuel = fuelGauge_.get()) fuel->AddFuel();
}
void ProvingGroundDriver::LogBoostCollected() {
    engine::Log::Info("onBoostCollected");
    if (game::BoostHandler* boost = boostGauge_.get()) boost->AddBoost();
}

}  // namespace tools
