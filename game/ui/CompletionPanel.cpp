/*
 * Fills the panel's labels and keeps three callbacks that its two button handlers run later.
 * Activate must come first, since the handlers use what it stores. Both handlers do nothing once
 * Closing reports true.
 */
#include "game/ui/CompletionPanel.h"

#include "engine/core/Object.h"

namespace game {

void CompletionPanel::Activate(const std::string& locationText, const std::string& distanceText,
                               std::int32_t coinCount, Action adFinish, Action continueTo,
                               Action positiveSound) {
    Need(location, *this, "location").text = locationText;
    Need(distance, *this, "distance").text = distanceText;
    Need(coins, *this, "coins").text = std::to_string(coinCount);
    adFinishAction = std::move(adFinish);
    continueAction = std::move(continueTo);
    positiveSoundAction = std::move(positiveSound);
}

void CompletionPanel::OnContinueClick() {
    if (Closing(*this)) return;
    Run(positiveSoundAction, *this, "positiveSoundAction");
    Run(continueAction, *this, "continueAction");
    Close(*this);
}

void CompletionPanel::OnAdFinished() {
    if (Closing(*this)) return;
    Need(doubleText, *this, "doubleText").object().SetActive(true);
    Need(watchAdButton, *this, "watchAdButton").object().SetActive(false);
    // The label and button are swapped first, so the panel already shows the doubled state when
    // the reward callback runs.
    Run(adFinishAction, *this, "adFinishAction");
}

}  // namespace game
