/*
 * Shows the game-over message and retry price, and turns button presses into the callbacks stored
 * by Activate. Paying, finishing a video, confirming a restart and quitting each run their
 * callback and then close the panel; the restart button and a retry without enough coins leave it
 * open.
 */
#include "game/ui/GameOverHandler.h"

#include "engine/core/World.h"

namespace game {

void GameOverHandler::Describe(engine::ComponentType<GameOverHandler>& t) {
    t.field("hasEnoughCoins", &GameOverHandler::hasEnoughCoins)
        .field("text", &GameOverHandler::text)
        .field("coins", &GameOverHandler::coins)
        .field("noCoinsPanel", &GameOverHandler::noCoinsPanel)
        .field("resetConfirmation", &GameOverHandler::resetConfirmation)
        .method("OnRetryCoinsButtonClick", &GameOverHandler::OnRetryCoinsButtonClick)
        .method("OnAdFinished", &GameOverHandler::OnAdFinished)
        .method("OnRestartButtonClick", &GameOverHandler::OnRestartButtonClick)
        .method("OnResetConfirmed", &GameOverHandler::OnResetConfirmed)
        .method("OnQuitButtonClick", &GameOverHandler::OnQuitButtonClick);
}

void GameOverHandler::Activate(const std::string& message, std::int32_t price, Action retryCoins,
                               Action retry, Action restart, Action quit, bool enoughCoins,
                               Action positiveSound) {
    Need(text, *this, "text").text = message;
    Need(coins, *this, "coins").text = std::to_string(price);
    retryCoinsAction = std::move(retryCoins);
    // The plain retry callback is the one kept for a finished video; the paid retry has its own,
    // retryCoinsAction.
    adFinishAction = std::move(retry);
    restartAction = std::move(restart);
    quitAction = std::move(quit);
    hasEnoughCoins = enoughCoins;
    positiveSoundAction = std::move(positiveSound);
}

void GameOverHandler::OnRetryCoinsButtonClick() {
    if (Closing(*this)) return;
    Run(positiveSoundAction, *this, "positiveSoundAction");
    // Relies on the flag handed to Activate; the price is only shown, not compared with a balance
    // here.
    if (hasEnoughCoins) {
        Run(retryCoinsAction, *this, "retryCoinsAction");
        Close(*this);
        return;
    }
    // An unset template throws here, after the sound callback has already run.
    if (noCoinsPanel.empty())
        throw engine::AuthoringError("GameOverHandler on '" + object().path() + "': noCoinsPanel is not set");
    world().Instantiate(noCoinsPanel, &object());
}

void GameOverHandler::OnAdFinished() {
    if (Closing(*this)) return;
    Run(adFinishAction, *this, "adFinishAction");
    Close(*this);
}

void GameOverHandler::OnRestartButtonClick() {
    if (Closing(*this)) return;
    // Only reveals the confirmation; restartAction waits for OnResetConfirmed.
    Need(resetConfirmation, *this, "resetConfirmation").SetActive(true);
}

void GameOverHandler::OnResetConfirmed() {
    if (Closing(*this)) return;
    Run(restartAction, *this, "restartAction");
    Close(*this);
}

void GameOverHandler::OnQuitButtonClick() {
    if (Closing(*this)) return;
    Run(quitAction, *this, "quitAction");
    Close(*this);
}

}  // namespace game
