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
    engine::Object* clone = world().Instantiate(prefab, checkPoint->position(), checkPoint->rotation());
    auto* ship = clone->GetComponent<game::Spaceship>();
    if (!ship)
        throw engine::AuthoringError("ProvingGroundDriver: template '" + prefab.name + "' has no Spaceship");
    jet_.Reset(ship);
    Subscribe(*ship);
    Invoke("StartJet", startDelay);
}

void ProvingGroundDriver::OnDestroyed() {
    if (game::Spaceship* ship = jet_.get()) Unsubscribe(*ship);
}

void ProvingGroundDriver::StartJet() {
    if (game::Spaceship* ship = jet_.get()) ship->StartShip();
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

void ProvingGroundDriver::LogFinishReached() { engine::Log::Info("onFinishReached"); }
void ProvingGroundDriver::LogSubLevelComplete() { engine::Log::Info("onSubLevelComplete"); }
void ProvingGroundDriver::LogShipCrashed() { engine::Log::Info("onShipCrashed"); }
void ProvingGroundDriver::LogShipMissedTrack() { engine::Log::Info("onShipMissedTrack"); }
void ProvingGroundDriver::LogEnterDarkArea() { engine::Log::Info("onEnterDarkArea"); }
void ProvingGroundDriver::LogExitDarkArea() { engine::Log::Info("onExitDarkArea"); }
void ProvingGroundDriver::LogFuelCollected() { engine::Log::Info("onFuelCollected"); }
void ProvingGroundDriver::LogBoostCollected() { engine::Log::Info("onBoostCollected"); }

}  // namespace tools
