#pragma once
// The dialog panels, the main menu and settings, and the rewarded-video components:
//   HintHandler, TimeHintHandler          station, new-jet and countdown hints
//   SubLevelCompleteHandler, LevelCompleteHandler   station and planet complete (CompletionPanel)
//   RetryHandler, GameOverHandler         failure panels
//   PauseHandler, ExitHandler             pause and the question before leaving
//   MainMenuHandler, SettingsMenu         the planet's menu and its settings
//   RewardedAdButton, InitializeAds       video buttons and the service's start

namespace game {

// Makes them known to scene and template files.
void RegisterPanelComponents();

}  // namespace game
