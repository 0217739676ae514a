/*
 * Keeps three callbacks and runs them from the yes and no buttons, with positiveSoundAction before
 * the chosen one in both cases. Activate has to supply them before a button is pressed.
 */
#include "game/ui/ExitHandler.h"

namespace game {

void ExitHandler::Describe(engine::ComponentType<ExitHandler>& t) {
    t.method("OnYesButtonClick", &ExitHandler::OnYesButtonClick)
        .method("OnNoButtonClick", &ExitHandler::OnNoButtonClick);
}

void ExitHandler::Activate(Action yes, Action no, Action positiveSound) {
    yesAction = std::move(yes);
    noAction = std::move(no);
    positiveSoundAction = std::move(positiveSound);
}

void ExitHandler::OnYesButtonClick() {
    if (Closing(*this)) return;
    Run(positiveSoundAction, *this, "positiveSoundAction");
    // No Close follows here, unlike in OnNoButtonClick.
    Run(yesAction, *this, "yesAction");
}

void ExitHandler::OnNoButtonClick() {
    if (Closing(*this)) return;
    Run(positiveSoundAction, *this, "positiveSoundAction");
    Run(noAction, *this, "noAction");
    Close(*this);
}

}  // namespace game
