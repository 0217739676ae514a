#pragma once
// The coin counter: a label that counts up or down to a new balance in steps, with the coin
// sound. It only displays; callers change the balance in the progress record themselves and
// tell the counter the same amount. Routines that overlap all step the one displayed value,
// each towards its own target, and each ends once the value has reached or passed it.

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class Coins final : public engine::Component {
public:
    STARLANE_COMPONENT(Coins);

    static constexpr std::int32_t kCountUpStep = 10;
    static constexpr float kCountUpWait = 0.01f;    // seconds of game time between steps
    static constexpr float kCountDownWait = 0.05f;  // seconds of game time between steps

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::AudioSource> audioSource;
    engine::ClipRef coinsAudio;

    // Shows the value at once, silently; running routines go on from it.
    void SetCoins(std::int32_t coins);
    // The coin sound, then a count-up (or count-down) routine for the amount.
    void AddCoins(std::int32_t coins);
    void DeductCoins(std::int32_t coins);

    std::int32_t totalCoins() const { return totalCoins_; }  // the value displayed

    static void Describe(engine::ComponentType<Coins>& t);

private:
    engine::Routine CountUp(std::int32_t target);
    engine::Routine CountDown(std::int32_t target);
    void PlaySound();
    void Show();
    engine::Text& Label() const;

    std::int32_t totalCoins_ = 0;
};

}  // namespace game
