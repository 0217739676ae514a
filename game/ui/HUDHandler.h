#pragma once
// The heads-up display of a planet scene: the location line, the lives count, the coin counter,
// the distance and speed readout, and the fuel, boost and countdown gauges. It shows what the
// level flow tells it and hands the gauges their settings and start signals; it owns no game
// logic. Only the readout group and the gauges change with the station's layout: the location
// line, the lives and the coins always show.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "game/gauges/BoostHandler.h"
#include "game/gauges/FuelHandler.h"
#include "game/gauges/TimerHandler.h"
#include "game/level/HUDState.h"
#include "game/ui/Coins.h"

namespace game {

class HUDHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(HUDHandler);

    using Action = std::function<void()>;

    engine::Ref<engine::Text> locationText;
    engine::Ref<engine::Text> lives;
    engine::TemplateRef lifeParticles;  // played at the lives label when a life is lost
    engine::Ref<Coins> coinsHandler;
    engine::TemplateRef coinIconPrefab;  // carries a MoveScript
    engine::Ref<engine::Object> shipMetrics;
    engine::Ref<engine::Text> distance;
    engine::Ref<engine::Text> speed;
    engine::Ref<FuelHandler> fuelHandler;
    engine::Ref<BoostHandler> boostHandler;
    engine::Ref<TimerHandler> timerHandler;

    // Once, right after the HUD is cloned: the gauges' settings, and who hears fuel empty and
    // time up. Those subscriptions last as long as the HUD.
    void Activate(float boostDepletionRate, float fuelDepletionRate, std::int32_t timerSeconds,
                  Action fuelEmptyAction, Action timeUpAction);
    void SetTimerSeconds(std::int32_t seconds);  // for the next ActivateHUD
    void SetLocation(const std::string& location);
    void InitLives(std::int32_t lives);
    void SetLives(std::int32_t lives);  // and the life effect at the label
    void SetCoins(std::int32_t coins);
    void AddCoins(std::int32_t coins);  // a coin icon flies to the counter, which counts up
    void UpdateShipMetrics(std::int32_t distance, std::int32_t speed);
    void ActivateHUD(HUDState hudState);  // the readout and the layout's gauges
    void StartHUD(HUDState hudState);     // the gauges that run on their own
    void DeActivateHUD();                 // the readout and every gauge, whatever the layout
    void FuelCollected();
    void BoostCollected();

    float boostDepletionRate() const { return boostDepletionRate_; }
    float fuelDepletionRate() const { return fuelDepletionRate_; }
    std::int32_t timerSeconds() const { return timerSeconds_; }

    static void Describe(engine::ComponentType<HUDHandler>& t);

private:
    template <class T>
    T& Need(const engine::Ref<T>& ref, const char* field) const;

    float boostDepletionRate_ = 0;
    float fuelDepletionRate_ = 0;
    std::int32_t timerSeconds_ = 0;
};

}  // namespace game
