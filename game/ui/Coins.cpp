/*
 * Steps a displayed balance towards a target in coroutines, redrawing the label after each step.
 * AddCoins and DeductCoins check the label, play the sound, work out a clamped target from the
 * value now displayed and start a routine. The routines step the shared totalCoins_, while
 * SetCoins replaces it outright.
 */
#include "game/ui/Coins.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace game {

namespace {
// Balances are 32-bit; a target past the range stops at its end instead of overflowing.
std::int32_t Offset(std::int32_t from, std::int64_t by) {
    // The sum is made in 64 bits, so 2147483640 + 10 gives 2147483650 and returns 2147483647
    // instead of wrapping.
    std::int64_t v = std::int64_t(from) + by;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}
}  // namespace

void Coins::Describe(engine::ComponentType<Coins>& t) {
    t.field("coinsText", &Coins::coinsText)
        .field("audioSource", &Coins::audioSource)
        .field("coinsAudio", &Coins::coinsAudio);
}

engine::Text& Coins::Label() const {
    engine::Text* text = coinsText.get();
    if (!text) throw engine::AuthoringError("Coins on '" + object().path() + "': no coinsText set");
    return *text;
}

void Coins::Show() { Label().text = std::to_string(totalCoins_); }

void Coins::SetCoins(std::int32_t coins) {
    // Throws on an unset label before the balance changes.
    Label();
    totalCoins_ = coins;
    Show();
}

void Coins::PlaySound() {
    engine::AudioSource* source = audioSource.get();
    if (!source) throw engine::AuthoringError("Coins on '" + object().path() + "': no audioSource set");
    source->PlayOneShot(coinsAudio, 1);
}

void Coins::AddCoins(std::int32_t coins) {
    Label();
    PlaySound();
    StartRoutine(CountUp(Offset(totalCoins_, coins)));
}

void Coins::DeductCoins(std::int32_t coins) {
    Label();
    PlaySound();
    // Widened before the minus sign, because negating INT32_MIN in 32 bits would overflow.
    StartRoutine(CountDown(Offset(totalCoins_, -std::int64_t(coins))));
}

engine::Routine Coins::CountUp(std::int32_t target) {
    while (totalCoins_ < target) {
        totalCoins_ = Offset(totalCoins_, kCountUpStep);
        Show();
        co_await engine::WaitSeconds{kCountUpWait};
    }
}

engine::Routine Coins::CountDown(std::int32_t target) {
    for (;;) {
        std::int64_t gap = std::int64_t(totalCoins_) - target;
        // The step shrinks with the gap, and the limits are strict: 2350 above the target goes to
        // 1350, 350, 250, 150, 50, then by tens to 0.
        if (gap > 1000)
            totalCoins_ = Offset(totalCoins_, -1000);
        else if (gap > 100)
            totalCoins_ = Offset(totalCoins_, -100);
        else if (totalCoins_ > target)
            totalCoins_ = Offset(totalCoins_, -10);
        else
            break;
        Show();
        co_await engine::WaitSeconds{kCountDownWait};
    }
}

}  // namespace game
