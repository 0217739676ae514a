#pragma once
// What the station-complete and planet-complete panels share: the labels of the run, the video
// button that doubles the coins and the continue button. Before a video the panel shows the
// video button and hides the double label (as the template has them); after a finished video
// it shows the double label and hides the button. The coins label keeps the single amount.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/PanelAction.h"

namespace game {

class CompletionPanel : public engine::Component {
public:
    engine::Ref<engine::Text> location;
    engine::Ref<engine::Text> distance;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> doubleText;
    engine::Ref<engine::Button> watchAdButton;

    void Activate(const std::string& location, const std::string& distance, std::int32_t coins,
                  Action adFinishAction, Action continueAction, Action positiveSoundAction);

    // Bound to the continue button: the click, then continue; the panel closes.
    void OnContinueClick();
    // Bound to the video button's finished list: the double label in place of the button, then
    // the reward; the panel stays.
    void OnAdFinished();

protected:
    template <class T>
    static void DescribeCompletion(engine::ComponentType<T>& t) {
        using Label = engine::Ref<engine::Text> T::*;
        t.field("location", static_cast<Label>(&CompletionPanel::location))
            .field("distance", static_cast<Label>(&CompletionPanel::distance))
            .field("coins", static_cast<Label>(&CompletionPanel::coins))
            .field("doubleText", static_cast<Label>(&CompletionPanel::doubleText))
            .field("watchAdButton",
                   static_cast<engine::Ref<engine::Button> T::*>(&CompletionPanel::watchAdButton))
            .method("OnContinueClick", static_cast<void (T::*)()>(&CompletionPanel::OnContinueClick))
            .method("OnAdFinished", static_cast<void (T::*)()>(&CompletionPanel::OnAdFinished));
    }

private:
    Action continueAction;
    Action adFinishAction;
    Action positiveSoundAction;
};

}  // namespace game
