#pragma once
// The question before leaving the game from the main menu. Yes quits and leaves the panel up
// (the application ends); no closes it.

#include "engine/core/Component.h"
#include "game/ui/PanelAction.h"

namespace game {

class ExitHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(ExitHandler);

    void Activate(Action yesAction, Action noAction, Action positiveSoundAction);
    void OnYesButtonClick();
    void OnNoButtonClick();

    static void Describe(engine::ComponentType<ExitHandler>& t);

private:
    Action yesAction;
    Action noAction;
    Action positiveSoundAction;
};

}  // namespace game
