#pragma once
// The planet's main menu: play, the planet selector, the jet hangar and the settings, each after
// the positive click; the video button's reward goes through OnAdFinished, without a sound.
// Whether the menu hides itself is up to the template's bindings.

#include "engine/core/Component.h"
#include "game/ui/PanelAction.h"

namespace game {

class MainMenuHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(MainMenuHandler);

    void Activate(Action playAction, Action planetsAction, Action jetsAction, Action settingsAction,
                  Action positiveSoundAction, Action adFinishAction);
    void OnPlayClick();
    void OnPlanetsClick();
    void OnJetsClick();
    void OnSettingsClick();
    void OnAdFinished();

    static void Describe(engine::ComponentType<MainMenuHandler>& t);

private:
    void Choose(const Action& action, const char* name);

    Action playAction;
    Action planetsAction;
    Action jetsAction;
    Action settingsAction;
    Action positiveSoundAction;
    Action adFinishAction;
};

}  // namespace game
