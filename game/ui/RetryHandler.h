#pragma once
// The retry panel while lives remain: the failure text, retry (with the click) and quit.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelAction.h"

namespace game {

class RetryHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(RetryHandler);

    engine::Ref<engine::Text> text;

    void Activate(const std::string& text, Action retryAction, Action quitAction, Action positiveSoundAction);
    void OnRetryButtonClick();
    void OnQuitButtonClick();

    static void Describe(engine::ComponentType<RetryHandler>& t);

private:
    Action retryAction;
    Action quitAction;
    Action positiveSoundAction;
};

}  // namespace game
