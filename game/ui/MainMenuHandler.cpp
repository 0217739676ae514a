/*
 * Stores the main menu's callbacks and runs the matching one when a bound handler is called. The
 * four menu choices go through Choose, which runs the positive sound callback first; a finished
 * video skips it. Activate must supply the callbacks beforehand, and nothing here closes the menu.
 */
#include "game/ui/MainMenuHandler.h"

namespace game {

void MainMenuHandler::Describe(engine::ComponentType<MainMenuHandler>& t) {
    t.method("OnPlayClick", &MainMenuHandler::OnPlayClick)
        .method("OnPlanetsClick", &MainMenuHandler::OnPlanetsClick)
        .method("OnJetsClick", &MainMenuHandler::OnJetsClick)
        .method("OnSettingsClick", &MainMenuHandler::OnSettingsClick)
        .method("OnAdFinished", &MainMenuHandler::OnAdFinished);
}

void MainMenuHandler::Activate(Action play, Action planets, Action jets, Action settings,
                               Action positiveSound, Action adFinish) {
    playAction = std::move(play);
    planetsAction = std::move(planets);
    jetsAction = std::move(jets);
    settingsAction = std::move(settings);
    positiveSoundAction = std::move(positiveSound);
    adFinishAction = std::move(adFinish);
}

// The name travels with the callback so that Run is told which field it was given.
void MainMenuHandler::Choose(const Action& action, const char* name) {
    Run(positiveSoundAction, *this, "positiveSoundAction");
    Run(action, *this, name);
}

void MainMenuHandler::OnPlayClick() { Choose(playAction, "playAction"); }
void MainMenuHandler::OnPlanetsClick() { Choose(planetsAction, "planetsAction"); }
void MainMenuHandler::OnJetsClick() { Choose(jetsAction, "jetsAction"); }
void MainMenuHandler::OnSettingsClick() { Choose(settingsAction, "settingsAction"); }
void MainMenuHandler::OnAdFinished() { Run(adFinishAction, *this, "adFinishAction"); }

}  // namespace game
