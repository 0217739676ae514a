#pragma once
// The "PanelsDemo" scene's driver: opens each panel from a button, as the level controller
// would, with callbacks that write what they were asked to do to the log ("Demo: Retry") and
// play the click sounds. For trying the panels by hand and from scripts.

#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Templates.h"

namespace tools {

class PanelsDemoDriver final : public engine::Component {
public:
    STARLANE_COMPONENT(PanelsDemoDriver);

    engine::Ref<engine::Object> canvas;
    engine::TemplateRef mainMenuPrefab, settingsMenuPrefab, pauseMenuPrefab, exitMenuPrefab, hintPrefab,
        timeHintPrefab, subLevelCompletePrefab, levelCompletePrefab, retryPanelPrefab, gameOverPanelPrefab;
    engine::Ref<engine::AudioSource> uiAudioSource;
    engine::ClipRef positiveButtonSound, negativeButtonSound;
    std::int32_t timerSeconds = 45;
    std::int32_t stationCoins = 130;
    std::int32_t retryPrice = 400;

    void OpenMainMenu();
    void OpenSettings();
    void OpenPause();
    void OpenExit();
    void OpenHint();
    void OpenTimeHint();
    void OpenStationComplete();
    void OpenPlanetComplete();
    void OpenRetry();
    void OpenGameOver();  // without enough coins for a retry
    void OpenGameOverWithCoins();

    static void Describe(engine::ComponentType<PanelsDemoDriver>& t);

private:
    engine::Object* Clone(const engine::TemplateRef& t, const char* field);
    std::function<void()> Say(const char* what);
    void PositiveSound();
    void NegativeSound();
    void ShowMainMenu();
    void OpenGameOver(bool enoughCoins);

    engine::Ref<engine::Object> mainMenu_;
};

void RegisterPanelsDemoComponents();

}  // namespace tools
