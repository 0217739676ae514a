/*
 * Stores the two callbacks in Activate and lets each click handler check for a pending close, run
 * its callback and then close the panel.
 */
#include "game/ui/PauseHandler.h"

namespace game {

void PauseHandler::Describe(engine::ComponentType<PauseHandler>& t) {
    t.method("OnResumeButtonClick", &PauseHandler::OnResumeButtonClick)
        .method("OnQuitButtonClick", &PauseHandler::OnQuitButtonClick);
}

void PauseHandler::Activate(Action resume, Action quit) {
    resumeAction = std::move(resume);
    quitAction = std::move(quit);
}

void PauseHandler::OnResumeButtonClick() {
    if (Closing(*this)) return;
    Run(resumeAction, *this, "resumeAction");
    // Reached only when the callback has returned; a missing or throwing one leaves the panel
    // open.
    Close(*this);
}

void PauseHandler::OnQuitButtonClick() {
    if (Closing(*this)) return;
    Run(quitAction, *this, "quitAction");
    Close(*this);
}

}  // namespace game
