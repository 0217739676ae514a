#pragma once
// The fuel bar: drains one rate per second of game time, goes red and beeps at 12 and below,
// and reports once when it reaches 0. Fuel cells refill it.

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace game {

using FuelEmptyEvent = engine::Event<>;

class FuelHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(FuelHandler);

    static constexpr float LOW_FUEL = 12;

    FuelEmptyEvent onFuelEmpty;  // raised once when the bar reaches 0
    engine::Ref<engine::Slider> fuelSlider;
    engine::Ref<engine::AudioSource> audioSource;  // the one on this object, taken at start
    engine::ClipRef fuelLowAudio;
    engine::ClipRef fuelEmptyAudio;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Image> batteryIcon;
    engine::Colour greenFillColor{0, 0, 0, 0};
    engine::Colour greenBgColor{0, 0, 0, 0};
    engine::Colour redBgColor{0, 0, 0, 0};
    engine::Colour redFillColor{0, 0, 0, 0};
    engine::Colour redBatteryColor{0, 0, 0, 0};
    bool isFuelLow = false;
    float depletionRate = 0;  // fuel taken per tick

    void Activate(float depletionRate);
    void InitFuel();
    void DeActivate();
    void StartDepletion();  // repeating "DepleteFuel"
    void AddFuel();

    static void Describe(engine::ComponentType<FuelHandler>& t);

protected:
    void OnStarted() override;

private:
    void NeedGauge() const;  // the slider and the three images, before anything changes
    void DepleteFuel();
    void PlayLowFuelAudio();
    void SetFuelLow();
    void SetFuelNormal();
    void ShowLook();  // low or normal, by the bar's value
};

}  // namespace game
