/*
 * Connects the button on its own object to the world's ad service. OnStarted sets the first state,
 * subscribes to clicks and callbacks and starts the service; after that a click requests a video,
 * and its result comes back later through OnAdFinish.
 */
#include "game/ui/RewardedAdButton.h"

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/progress/AdConstants.h"
#include "game/ui/PanelAction.h"

namespace game {

namespace {
std::string Placement() { return std::string(AdConstants::REWARDED_AD_PID); }
}  // namespace

void RewardedAdButton::Describe(engine::ComponentType<RewardedAdButton>& t) {
    t.field("adFinishedAction", &RewardedAdButton::adFinishedAction)
        .method("ShowRewardedVideo", &RewardedAdButton::ShowRewardedVideo);
}

void RewardedAdButton::OnStarted() {
    button.Reset(object().GetComponent<engine::Button>());
    engine::Button& b = Need(button, *this, "button (a Button on the same object)");
    engine::AdService& ads = engine::AdService::Of(world());
    // A ready callback sent before this button listened is not seen here, so the state is asked
    // for once.
    b.SetInteractable(ads.IsReady(Placement()));
    b.onClick.AddListener(this, &RewardedAdButton::ShowRewardedVideo);
    ads.AddListener(this);
    // Follows AddListener so that no callback of the start is missed.
    ads.Initialize(AdConstants::GAME_ID, AdConstants::TEST_MODE);
}

void RewardedAdButton::OnDestroyed() {
    if (inWorld()) engine::AdService::Of(world()).RemoveListener(this);
}

void RewardedAdButton::ShowRewardedVideo() { engine::AdService::Of(world()).Show(Placement()); }

void RewardedAdButton::OnAdReady(const std::string& placement) {
    if (placement != AdConstants::REWARDED_AD_PID) return;
    if (engine::Button* b = button.get()) b->SetInteractable(true);
}

void RewardedAdButton::OnAdStart(const std::string&) {}

void RewardedAdButton::OnAdError(const std::string&) { engine::Log::Info("OnAdError"); }

// The placement is ignored, so with several live buttons each one runs its own list on the same
// finished video.
void RewardedAdButton::OnAdFinish(const std::string&, engine::ShowResult result) {
    if (result == engine::ShowResult::Finished) adFinishedAction.Invoke();
}

}  // namespace game
