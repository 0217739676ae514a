#pragma once
// The pause panel: resume or quit, each closing it. The sounds are played by the callbacks.

#include "engine/core/Component.h"
#include "game/ui/PanelAction.h"

namespace game {

class PauseHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(PauseHandler);

    void Activate(Action resumeAction, Action quitAction);
    void OnResumeButtonClick();
    void OnQuitButtonClick();

    static void Describe(engine::ComponentType<PauseHandler>& t);

private:
    Action resumeAction;
    Action quitAction;
};

}  // namespace game
