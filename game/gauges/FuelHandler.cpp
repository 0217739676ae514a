/*
 * Runs the fuel bar on two named repeats: DepleteFuel drains the slider and PlayLowFuelAudio beeps
 * while fuel is low. Activate fills and shows the bar, but draining begins only with
 * StartDepletion. Both draining and refilling end in ShowLook, which picks the colours and starts
 * or stops the beep.
 */
#include "game/gauges/FuelHandler.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

namespace {
constexpr engine::Colour kWhite{1, 1, 1, 1};
constexpr float kLowBeepVolume = 0.6f;
}  // namespace

void FuelHandler::Describe(engine::ComponentType<FuelHandler>& t) {
    // The names given to timed are the strings InvokeRepeating and CancelInvoke use, so rename
    // them together.
    t.field("fuelSlider", &FuelHandler::fuelSlider)
        .field("fuelLowAudio", &FuelHandler::fuelLowAudio)
        .field("fuelEmptyAudio", &FuelHandler::fuelEmptyAudio)
        .field("backgroundImage", &FuelHandler::backgroundImage)
        .field("fillImage", &FuelHandler::fillImage)
        .field("batteryIcon", &FuelHandler::batteryIcon)
        .field("greenFillColor", &FuelHandler::greenFillColor)
        .field("greenBgColor", &FuelHandler::greenBgColor)
        .field("redBgColor", &FuelHandler::redBgColor)
        .field("redFillColor", &FuelHandler::redFillColor)
        .field("redBatteryColor", &FuelHandler::redBatteryColor)
        .timed("DepleteFuel", &FuelHandler::DepleteFuel)
        .timed("PlayLowFuelAudio", &FuelHandler::PlayLowFuelAudio);
}

void FuelHandler::NeedGauge() const {
    NeedReferences({{fuelSlider, "fuelSlider"},
                    {backgroundImage, "backgroundImage"},
                    {fillImage, "fillImage"},
                    {batteryIcon, "batteryIcon"}});
}

void FuelHandler::OnStarted() { audioSource.Reset(object().GetComponent<engine::AudioSource>()); }

void FuelHandler::Activate(float rate) {
    depletionRate = rate;
    InitFuel();
    object().SetActive(true);
}

void FuelHandler::InitFuel() {
    NeedGauge();
    fillImage->colour = greenFillColor;
    backgroundImage->colour = greenBgColor;
    batteryIcon->colour = kWhite;
    // Maximum first, so that 50 is inside the range whatever the slider held before.
    fuelSlider->SetMaxValue(100);
    fuelSlider->SetValue(50);
    fuelSlider->SetMinValue(0);
}

void FuelHandler::DeActivate() { object().SetActive(false); }

void FuelHandler::StartDepletion() {
    engine::Log::Info(fmt::format("Fuel Handler -> Start Depletion at rate -> {}", depletionRate));
    // The first tick comes after 0.1 s, then one each second, so the rate is taken whole per tick
    // and not scaled by frame time.
    InvokeRepeating("DepleteFuel", 0.1f, 1);
}

void FuelHandler::DepleteFuel() {
    NeedGauge();
    fuelSlider->SetValue(fuelSlider->value() - depletionRate);
    // Comes before the empty check, so that a beep started by this very tick is also cancelled
    // below.
    ShowLook();
    // The slider stops at its minimum, so an overshooting tick lands exactly on 0.
    if (fuelSlider->value() == 0) {
        audioSource->PlayOneShot(fuelEmptyAudio, 1);
        onFuelEmpty.Raise();
        // Without a name this stops both repeats, the drain and the beep, so the empty event is
        // not raised again by a further tick.
        CancelInvoke();
    }
}

void FuelHandler::AddFuel() {
    NeedGauge();
    // Adds half a bar, capped at full: 30 becomes 80, 50 becomes 100, and 70 also becomes 100.
    float v = fuelSlider->value();
    if (v <= 50)
        v += 50;
    else if (v < 100)
        v = 100;
    fuelSlider->SetValue(v);
    ShowLook();
}

void FuelHandler::ShowLook() {
    if (fuelSlider->value() <= LOW_FUEL)
        SetFuelLow();
    else
        SetFuelNormal();
}

void FuelHandler::SetFuelLow() {
    // Runs on each low tick; without this guard every one would start another repeating beep.
    if (isFuelLow) return;
    isFuelLow = true;
    backgroundImage->colour = redBgColor;
    fillImage->colour = redFillColor;
    batteryIcon->colour = redBatteryColor;
    InvokeRepeating("PlayLowFuelAudio", 0, 1);
}

void FuelHandler::SetFuelNormal() {
    isFuelLow = false;
    backgroundImage->colour = greenBgColor;
    fillImage->colour = greenFillColor;
    batteryIcon->colour = kWhite;
    // Cancels by name, so the drain goes on.
    CancelInvoke("PlayLowFuelAudio");
}

void FuelHandler::PlayLowFuelAudio() { audioSource->PlayOneShot(fuelLowAudio, kLowBeepVolume); }

}  // namespace game
