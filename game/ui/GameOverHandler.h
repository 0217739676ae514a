#pragma once
// The game-over panel at no lives left: retry for coins (or, without enough, a notice over the
// panel, one more each press), retry after a video, restart the planet after a confirmation
// (which the template can cancel), or quit.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelAction.h"

namespace game {

class GameOverHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(GameOverHandler);

    bool hasEnoughCoins = false;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> coins;
    engine::TemplateRef noCoinsPanel;
    engine::Ref<engine::Object> resetConfirmation;

    void Activate(const std::string& text, std::int32_t coins, Action retryCoinsAction, Action retryAction,
                  Action restartAction, Action quitAction, bool hasEnoughCoins, Action positiveSoundAction);
    void OnRetryCoinsButtonClick();
    void OnAdFinished();
    void OnRestartButtonClick();
    void OnResetConfirmed();
    void OnQuitButtonClick();

    static void Describe(engine::ComponentType<GameOverHandler>& t);

private:
    Action retryCoinsAction;
    Action adFinishAction;
    Action restartAction;
    Action quitAction;
    Action positiveSoundAction;
};

}  // namespace game
