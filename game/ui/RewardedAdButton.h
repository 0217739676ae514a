#pragma once
// A video button on a panel: interactable once the service has a rewarded video ready, a click
// asks for one, and when a video has been watched to the end it calls the callbacks the panel's
// designer bound in adFinishedAction, in list order. What the reward is lies in those callbacks.
// It never makes the button non-interactable again: after a video it stays clickable, and a
// click with nothing ready only gets a failed finish back.

#include "engine/ads/AdListener.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

namespace game {

class RewardedAdButton final : public engine::Component, public engine::AdListener {
public:
    STARLANE_COMPONENT(RewardedAdButton);

    engine::CallbackList adFinishedAction;  // designer-set

    void ShowRewardedVideo();

    void OnAdReady(const std::string& placement) override;
    void OnAdStart(const std::string& placement) override;
    void OnAdError(const std::string& message) override;
    void OnAdFinish(const std::string& placement, engine::ShowResult result) override;

    static void Describe(engine::ComponentType<RewardedAdButton>& t);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Ref<engine::Button> button;
};

}  // namespace game
