/*
 * Registers the panel, menu and rewarded-video component types with the shared component registry,
 * after the engine has registered its own ad components.
 */
#include "game/ui/PanelComponents.h"

#include "engine/ads/Ads.h"
#include "engine/core/ComponentRegistry.h"
#include "game/ui/ExitHandler.h"
#include "game/ui/GameOverHandler.h"
#include "game/ui/HintHandler.h"
#include "game/ui/InitializeAds.h"
#include "game/ui/LevelCompleteHandler.h"
#include "game/ui/MainMenuHandler.h"
#include "game/ui/PauseHandler.h"
#include "game/ui/RetryHandler.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SubLevelCompleteHandler.h"
#include "game/ui/TimeHintHandler.h"

namespace game {

// A new panel type needs both its include and its line here. Only concrete types are listed:
// CompletionPanel, the base of SubLevelCompleteHandler, has no entry, while HintHandler has one
// besides its subclass TimeHintHandler.
void RegisterPanelComponents() {
    engine::RegisterAdComponents();
    auto& r = engine::ComponentRegistry::Get();
    r.Register<HintHandler>();
    r.Register<TimeHintHandler>();
    r.Register<SubLevelCompleteHandler>();
    r.Register<LevelCompleteHandler>();
    r.Register<RetryHandler>();
    r.Register<GameOverHandler>();
    r.Register<PauseHandler>();
    r.Register<ExitHandler>();
    r.Register<MainMenuHandler>();
    r.Register<SettingsMenu>();
    r.Register<RewardedAdButton>();
    r.Register<InitializeAds>();
}

}  // namespace game
