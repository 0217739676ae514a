/*
 * Shows the failure message and stores the callbacks in Activate, then answers a click by running
 * them and closing the panel.
 */
#include "game/ui/RetryHandler.h"

namespace game {

void RetryHandler::Describe(engine::ComponentType<RetryHandler>& t) {
    t.field("text", &RetryHandler::text)
        .method("OnRetryButtonClick", &RetryHandler::OnRetryButtonClick)
        .method("OnQuitButtonClick", &RetryHandler::OnQuitButtonClick);
}

void RetryHandler::Activate(const std::string& message, Action retry, Action quit, Action positiveSound) {
    // Comes first so that a missing text widget throws before any callback is stored.
    Need(text, *this, "text").text = message;
    retryAction = std::move(retry);
    quitAction = std::move(quit);
    positiveSoundAction = std::move(positiveSound);
}

void RetryHandler::OnRetryButtonClick() {
    if (Closing(*this)) return;
    // An empty sound callback throws here, so the retry does not run and the panel stays open.
    Run(positiveSoundAction, *this, "positiveSoundAction");
    Run(retryAction, *this, "retryAction");
    Close(*this);
}

void RetryHandler::OnQuitButtonClick() {
    if (Closing(*this)) return;
    Run(quitAction, *this, "quitAction");
    Close(*this);
}

}  // namespace game
