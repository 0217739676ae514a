/*
 * Passes level values to the labels, coin counter and gauges of the heads-up display. Activate
 * stores the gauge settings and subscribes the fuel-empty and time-up callbacks; ActivateHUD then
 * hands those settings to the gauges that the layout uses, and StartHUD sets the self-running ones
 * going. DeActivateHUD turns off the readout and all three gauges. Keep that order, because
 * ActivateHUD reads the rates and seconds stored earlier.
 */
#include "game/ui/HUDHandler.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/presentation/ambient/MoveScript.h"

namespace game {

void HUDHandler::Describe(engine::ComponentType<HUDHandler>& t) {
    t.field("locationText", &HUDHandler::locationText)
        .field("lives", &HUDHandler::lives)
        .field("lifeParticles", &HUDHandler::lifeParticles)
        .field("coinsHandler", &HUDHandler::coinsHandler)
        .field("coinIconPrefab", &HUDHandler::coinIconPrefab)
        .field("shipMetrics", &HUDHandler::shipMetrics)
        .field("distance", &HUDHandler::distance)
        .field("speed", &HUDHandler::speed)
        .field("fuelHandler", &HUDHandler::fuelHandler)
        .field("boostHandler", &HUDHandler::boostHandler)
        .field("timerHandler", &HUDHandler::timerHandler);
}

// Resolves a reference or throws an AuthoringError naming the object and field, so callers can use
// the result without a null test.
template <class T>
T& HUDHandler::Need(const engine::Ref<T>& ref, const char* field) const {
    T* p = ref.get();
    if (!p) throw engine::AuthoringError("HUDHandler on '" + object().path() + "': no " + field + " set");
    return *p;
}

void HUDHandler::Activate(float boostRate, float fuelRate, std::int32_t seconds, Action fuelEmptyAction,
                          Action timeUpAction) {
    // Both gauges are resolved before anything is stored or subscribed, so a missing one throws
    // with this object unchanged.
    FuelHandler& fuel = Need(fuelHandler, "fuelHandler");
    TimerHandler& timer = Need(timerHandler, "timerHandler");
    boostDepletionRate_ = boostRate;
    fuelDepletionRate_ = fuelRate;
    timerSeconds_ = seconds;
    // An empty std::function throws when called, so an empty callback is not subscribed.
    if (fuelEmptyAction) fuel.onFuelEmpty.Subscribe(this, "fuelEmptyAction", std::move(fuelEmptyAction));
    if (timeUpAction) timer.onTimeUp.Subscribe(this, "timeUpAction", std::move(timeUpAction));
}

void HUDHandler::SetTimerSeconds(std::int32_t seconds) { timerSeconds_ = seconds; }

void HUDHandler::SetLocation(const std::string& location) {
    Need(locationText, "locationText").text = location;
}

// Sets the count without the life effect, so it does not need lifeParticles.
void HUDHandler::InitLives(std::int32_t count) { Need(lives, "lives").text = std::to_string(count); }

void HUDHandler::SetLives(std::int32_t count) {
    engine::Text& label = Need(lives, "lives");
    // Checked before the label changes, so a missing template leaves the old count showing.
    if (lifeParticles.empty())
        throw engine::AuthoringError("HUDHandler on '" + object().path() + "': no lifeParticles set");
    engine::Vec3 at = label.object().position();
    label.text = std::to_string(count);
    world().Instantiate(lifeParticles, at, engine::kIdentity, &object());
}

void HUDHandler::SetCoins(std::int32_t coins) { Need(coinsHandler, "coinsHandler").SetCoins(coins); }

void HUDHandler::AddCoins(std::int32_t coins) {
    Coins& counter = Need(coinsHandler, "coinsHandler");
    if (coinIconPrefab.empty())
        throw engine::AuthoringError("HUDHandler on '" + object().path() + "': no coinIconPrefab set");
    engine::Object* icon =
        world().Instantiate(coinIconPrefab, engine::vec3::zero, engine::kIdentity, &object());
    auto* mover = icon->GetComponent<MoveScript>();
    if (!mover) {
        // The icon already exists by now, so it is destroyed before the throw rather than left on
        // the display.
        world().Destroy(icon);
        throw engine::AuthoringError("HUDHandler on '" + object().path() + "': the coin icon template '" +
                                     coinIconPrefab.name + "' has no MoveScript");
    }
    // The icon is sent from the HUD object's position to the counter's; the count-up is started
    // right after, without waiting for the icon to arrive.
    mover->Activate(object().position(), counter.object().position());
    counter.AddCoins(coins);
}

void HUDHandler::UpdateShipMetrics(std::int32_t distanceValue, std::int32_t speedValue) {
    Need(distance, "distance").text = "Distance: " + std::to_string(distanceValue);
    Need(speed, "speed").text = "Speed: " + std::to_string(speedValue);
}

void HUDHandler::ActivateHUD(HUDState hudState) {
    Need(shipMetrics, "shipMetrics").SetActive(true);
    // The readout shows zeros until the next UpdateShipMetrics call.
    UpdateShipMetrics(0, 0);
    switch (hudState) {
        case HUDState::FUEL_BOOST_TIMER:
            Need(boostHandler, "boostHandler").Activate(boostDepletionRate_);
            Need(fuelHandler, "fuelHandler").Activate(fuelDepletionRate_);
            Need(timerHandler, "timerHandler").Activate(timerSeconds_);
            break;
        case HUDState::FUEL_BOOST:
            Need(boostHandler, "boostHandler").Activate(boostDepletionRate_);
            Need(fuelHandler, "fuelHandler").Activate(fuelDepletionRate_);
            break;
        case HUDState::FUEL:
            Need(fuelHandler, "fuelHandler").Activate(fuelDepletionRate_);
            break;
        // No gauge is activated for these two layouts; only the readout shows.
        case HUDState::ARROWS:
        case HUDState::JUMP:
            break;
    }
}

void HUDHandler::StartHUD(HUDState hudState) {
    switch (hudState) {
        case HUDState::FUEL:
        case HUDState::FUEL_BOOST:
            // The boost gauge gets no start call in any layout; it is only activated, and topped
            // up through BoostCollected.
            Need(fuelHandler, "fuelHandler").StartDepletion();
            break;
        case HUDState::FUEL_BOOST_TIMER:
            Need(fuelHandler, "fuelHandler").StartDepletion();
            Need(timerHandler, "timerHandler").StartCountDown();
            break;
        case HUDState::ARROWS:
        case HUDState::JUMP:
            break;
    }
}

void HUDHandler::DeActivateHUD() {
    Need(shipMetrics, "shipMetrics").SetActive(false);
    // All three gauges are resolved even if the layout used none, so each reference must be set in
    // every HUD.
    Need(fuelHandler, "fuelHandler").DeActivate();
    Need(boostHandler, "boostHandler").DeActivate();
    Need(timerHandler, "timerHandler").DeActivate();
}

void HUDHandler::FuelCollected() { Need(fuelHandler, "fuelHandler").AddFuel(); }

void HUDHandler::BoostCollected() { Need(boostHandler, "boostHandler").AddBoost(); }

}  // namespace game
