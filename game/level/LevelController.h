#pragma once
// Builds and runs one planet. When the scene starts it builds the menu jet, the playable jet at
// the current station's checkpoint, the on-screen controls and the HUD, then shows the main menu
// or, after a retry, starts at once. It starts each station once the chase camera has reached
// the jet, shows the station's hint, switches controls and gauges on and off, reacts to dark
// areas and pickups, pauses, and leaves for other scenes. How a station ends (completion,
// failure, retry, rewards) is in LevelControllerOutcomes.cpp.
//
// The progress record is read where it is used, never cached. Every clone it makes (menu jet,
// jet, controls, HUD, panels) lives with the scene; panels destroy themselves when they close.
// Beyond the pause key, losing the application's focus while a station is flown with no panel
// up pauses exactly as the key would.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "engine/ui/TextMesh.h"
#include "game/level/Level.h"

namespace game {

class CameraScript;
class GameControl;
class HUDHandler;
class InputHandler;
class MainMenuHandler;
class Spaceship;

class LevelController final : public engine::Component {
public:
    STARLANE_COMPONENT(LevelController);

    enum class LevelState : std::int32_t {
        MAIN_MENU = 0,  // the main menu (or settings over it); the jet waits at its checkpoint
        EXIT_MENU = 1,  // the exit question is up, the main menu hidden
        PLAY = 2,       // from Play (or a retried start) through every outcome panel
        PAUSE = 3,      // the pause panel is up and time is stopped
    };

    static constexpr std::int32_t kMenuVideoCoins = 800;
    static constexpr std::int32_t kVideoRetryLives = 1;
    static constexpr float kFuelOrTimePanelDelay = 1.2f;
    static constexpr float kCrashPanelDelay = 2;
    static constexpr float kFailureTimeScale = 0.4f;
    static constexpr int kDarkCameraFar = 600;
    static constexpr int kCameraFar = 3000;

    LevelState levelState = LevelState::MAIN_MENU;
    engine::Ref<Level> currentLevel;
    std::vector<engine::TemplateRef> spaceShipPrefabs;  // one per jet, in catalogue order
    engine::Ref<engine::Object> menuShipObj;            // code: the decorative jet
    engine::Ref<engine::Object> mainMenuShip;           // anchor of the menu jet
    engine::Ref<engine::TextMesh> recommendedJet;       // code: the recommendation label, if shown
    engine::TemplateRef recommendedJetPrefab;
    // Set by a retry, cleared by quitting and by leaving a completed planet; survives reloads.
    static bool isRestart;
    engine::Ref<engine::Object> canvas;  // every panel, the controls and the HUD go under it
    engine::TemplateRef mainMenuPrefab, subLevelCompletePrefab, levelCompletePrefab, retryPanelPrefab,
        gameOverPanelPrefab, pauseMenuPrefab, timeHintPrefab, settingsMenuPrefab, loadingPanelPrefab,
        exitMenuPrefab;
    engine::Ref<MainMenuHandler> mainMenuPanel;  // code
    engine::Ref<engine::Object> directionalLight;
    engine::Ref<Spaceship> spaceShip;  // code
    engine::Ref<CameraScript> cameraScript;
    engine::Ref<InputHandler> inputHandler;  // code
    engine::TemplateRef inputPrefab;
    engine::Ref<HUDHandler> hudHandler;  // code
    engine::TemplateRef hudPrefab;
    engine::Ref<engine::AudioSource> uiAudioSource;
    engine::ClipRef positiveButtonSound, negativeButtonSound;

    // Level start, pause and the way out.
    void LoadSpaceShip();
    void InitLevel();
    void OnHintDone();
    void Pause();
    void Resume();
    void Quit();
    void ApplicationQuit();
    void ShowSettingsMenu();
    void HideMainMenu();
    void ShowMainMenu();
    void LoadLevelsScene();
    void LoadJetsScene();
    void PlayPositiveButtonSound();
    void PlayNegativeButtonSound();

    // Station outcomes.
    void OnFinishReached();
    void OnSubLevelComplete();
    void OnShipCrashed();
    void OnShipMissedTrack();
    void OnFuelEmpty();
    void OnTimeUp();
    void Continue();
    void OnLevelCompleteContinue();
    void DoubleCoinsAdFinished();
    void AddEightHundredCoins();
    void Retry();
    void RetryWithCoins();
    void RetryWithAd();
    void RestartLevel();

    // Dark areas and pickups, from the jet.
    void OnEnterDarkArea();
    void OnExitDarkArea();
    void OnFuelCollected();
    void OnBoostCollected();

    // ceil(distance / 10) * 10 in double precision: the smallest multiple of 10 not below it.
    static std::int32_t StationCoins(std::int32_t distanceInUnits);

    // Whether a dialog this controller opened during a run (hint, completion, retry, game over,
    // new-jet hint, loading) is still up.
    bool IsPanelOpen() const;

    static void Describe(engine::ComponentType<LevelController>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnGUI() override;

private:
    using Action = std::function<void()>;
    // A callback for a panel: runs the method while this controller exists.
    Action Bind(void (LevelController::*method)());

    // Start-up.
    void LoadMenuShip();
    void LoadInputHandler();
    void LoadHudHandler();
    void LoadMainMenu();
    void LoadLightSettings();

    // A station's start.
    void OnCameraReady();
    void StartLevel();
    void ActivateUI();
    void DeActivateUI();
    bool ShowHintPanel();
    void StartSpaceShip();
    void StartPassengerShips();
    void UpdateLocationData();

    // Outcomes.
    void ShowSubLevelCompletePanel();
    void ShowLevelCompletePanel();
    void ShowCompletion(const engine::TemplateRef& prefab, const std::string& location, bool lastStation);
    void ShowFuelEmptyPanel();
    void ShowTimeUpPanel();
    void ShowCrashedPanel();
    void ShowTrackMissedPanel();
    void DeductLife();
    void ShowRetryPanel(const std::string& text);
    void ReloadScene(bool restart);
    void ShowLoadingPanel();

    // The application lost the focus: a station in flight pauses as the pause key would.
    void OnFocusLost();

    // Checked access to designer data and live pieces; each throws engine::AuthoringError.
    GameControl& Progress() const;
    Level& CurrentLevel() const;
    engine::Object& Canvas() const;
    CameraScript& Camera() const;
    Spaceship& Ship() const;
    HUDHandler& Hud() const;
    InputHandler& Controls() const;
    const engine::TemplateRef& JetPrefab() const;
    // A clone of prefab under the canvas, carrying component C; field names the designer field
    // in the error when the template is unset or lacks C.
    engine::Object& CloneUnderCanvas(const engine::TemplateRef& prefab, const char* field);
    [[noreturn]] void Lacks(engine::Object& clone, const engine::TemplateRef& prefab, const char* field,
                            const char* component);
    template <class C>
    C& OpenUnderCanvas(const engine::TemplateRef& prefab, const char* field) {
        engine::Object& clone = CloneUnderCanvas(prefab, field);
        if (C* c = clone.GetComponent<C>()) return *c;
        Lacks(clone, prefab, field, C::kTypeName);
    }
    void TrackPanel(engine::Object& panel) { runPanels_.emplace_back(&panel); }

    std::vector<engine::Ref<engine::Object>> runPanels_;
};

}  // namespace game

STARLANE_ENUM_NAMES(game::LevelController::LevelState, "MAIN_MENU", "EXIT_MENU", "PLAY", "PAUSE");
