/*
 * Links the start button's click to a stored action that runs just before the panel closes.
 */
#include "game/ui/HintHandler.h"

namespace game {

void HintHandler::Activate(Action action) {
    startAction = std::move(action);
    engine::Button& button = Need(start, *this, "start");
    button.onClick.AddListener(this, &HintHandler::OnStartButtonClick);
    listenedTo_.Reset(&button);
}

void HintHandler::OnStartButtonClick() {
    if (Closing(*this)) return;
    Run(startAction, *this, "startAction");
    Close(*this);
}

void HintHandler::OnDestroyed() {
    // Null when Activate never added a listener, so there is nothing to remove.
    if (engine::Button* b = listenedTo_.get())
        b->onClick.RemoveListener(this, &HintHandler::OnStartButtonClick);
}

}  // namespace game
