#pragma once
// The on-screen controls: shows the buttons a station uses and forwards each press or release
// to the input hub. The template binds the handlers to the buttons' press and release.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/input/EventManager.h"
#include "game/level/HUDState.h"

namespace game {

class InputHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(InputHandler);

    engine::Ref<engine::Button> leftArrowButton;
    engine::Ref<engine::Button> rightArrowButton;
    engine::Ref<engine::Button> jumpButton;
    engine::Ref<engine::Button> boostButton;
    engine::Ref<engine::Button> pauseButton;

    void SetEventManager(EventManager* eventManager);
    void ActivateButtons(HUDState hudState);
    void DeActivateButtons();

    // Handlers bound in the template; each does nothing before SetEventManager.
    void OnLeftDown();
    void OnRightDown();
    void OnJumpDown();
    void OnBoostDown();
    void OnBoostUp();
    void OnPauseDown();

    static void Describe(engine::ComponentType<InputHandler>& t);

private:
    engine::Ref<EventManager> eventManager;
};

}  // namespace game
