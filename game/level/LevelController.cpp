/*
 * Runs a planet's scene as a chain of callbacks. OnStarted prepares the progress record, builds
 * both jets, the controls and the HUD, then opens the main menu or goes straight to InitLevel.
 * InitLevel starts the camera, whose ready event leads to StartLevel; that starts the jet at once
 * or leaves it to the closing of a hint. levelState decides what a pause press does, and the
 * static isRestart carries the choice between menu and flight across a scene reload.
 */
#include "game/level/LevelController.h"

#include <string>

#include "engine/core/AppFocus.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/RenderSettings.h"
#include "game/input/EventManager.h"
#include "game/input/InputHandler.h"
#include "game/level/Scenes.h"
#include "game/presentation/ambient/PassengerShipsHandler.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/progress/GameControl.h"
#include "game/progress/Jets.h"
#include "game/ship/Spaceship.h"
#include "game/ui/ExitHandler.h"
#include "game/ui/HUDHandler.h"
#include "game/ui/HintHandler.h"
#include "game/ui/MainMenuHandler.h"
#include "game/ui/PauseHandler.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/TimeHintHandler.h"

namespace game {

bool LevelController::isRestart = false;

void LevelController::Describe(engine::ComponentType<LevelController>& t) {
    t.field("currentLevel", &LevelController::currentLevel)
        .field("spaceShipPrefabs", &LevelController::spaceShipPrefabs)
        .field("mainMenuShip", &LevelController::mainMenuShip)
        .field("recommendedJetPrefab", &LevelController::recommendedJetPrefab)
        .field("canvas", &LevelController::canvas)
        .field("mainMenuPrefab", &LevelController::mainMenuPrefab)
        .field("subLevelCompletePrefab", &LevelController::subLevelCompletePrefab)
        .field("levelCompletePrefab", &LevelController::levelCompletePrefab)
        .field("retryPanelPrefab", &LevelController::retryPanelPrefab)
        .field("gameOverPanelPrefab", &LevelController::gameOverPanelPrefab)
        .field("pauseMenuPrefab", &LevelController::pauseMenuPrefab)
        .field("timeHintPrefab", &LevelController::timeHintPrefab)
        .field("settingsMenuPrefab", &LevelController::settingsMenuPrefab)
        .field("loadingPanelPrefab", &LevelController::loadingPanelPrefab)
        .field("exitMenuPrefab", &LevelController::exitMenuPrefab)
        .field("directionalLight", &LevelController::directionalLight)
        .field("cameraScript", &LevelController::cameraScript)
        .field("inputPrefab", &LevelController::inputPrefab)
        .field("hudPrefab", &LevelController::hudPrefab)
        .field("uiAudioSource", &LevelController::uiAudioSource)
        .field("positiveButtonSound", &LevelController::positiveButtonSound)
        .field("negativeButtonSound", &LevelController::negativeButtonSound)
        .timed("ShowFuelEmptyPanel", &LevelController::ShowFuelEmptyPanel)
        .timed("ShowTimeUpPanel", &LevelController::ShowTimeUpPanel)
        .timed("ShowCrashedPanel", &LevelController::ShowCrashedPanel)
        .timed("ShowTrackMissedPanel", &LevelController::ShowTrackMissedPanel);
}

LevelController::Action LevelController::Bind(void (LevelController::*method)()) {
    // The callback captures a Ref instead of a bare this and tests it on each call, so a panel
    // that outlives the controller calls nothing.
    engine::Ref<LevelController> self(this);
    return [self, method] {
        if (LevelController* c = self.get()) (c->*method)();
    };
}

// ---- engine callbacks ------------------------------------------------------------------------

void LevelController::OnEnabled() {
    EventManager::onPausePress.Subscribe(this, &LevelController::Pause);
    engine::AppFocus::Of(world()).onFocusLost.Subscribe(this, &LevelController::OnFocusLost);
    Camera().onCameraReady.Subscribe(this, &LevelController::OnCameraReady);
}

void LevelController::OnDisabled() {
    // Teardown reads the references directly. Camera() and Ship() would throw if the piece were
    // already gone, and the remaining unsubscriptions would be skipped.
    if (CameraScript* cam = cameraScript.get())
        cam->onCameraReady.Unsubscribe(this, &LevelController::OnCameraReady);
    // The dark-area and pickup subscriptions stay: they end with the jet.
    if (Spaceship* ship = spaceShip.get()) {
        ship->onFinishReached.Unsubscribe(this, &LevelController::OnFinishReached);
        ship->onSubLevelComplete.Unsubscribe(this, &LevelController::OnSubLevelComplete);
        ship->onShipCrashed.Unsubscribe(this, &LevelController::OnShipCrashed);
        ship->onShipMissedTrack.Unsubscribe(this, &LevelController::OnShipMissedTrack);
    }
    EventManager::onPausePress.Unsubscribe(this, &LevelController::Pause);
    // FindSubsystem's result is tested, so teardown also works when the world has no AppFocus.
    if (auto* focus = world().FindSubsystem<engine::AppFocus>())
        focus->onFocusLost.Unsubscribe(this, &LevelController::OnFocusLost);
}

void LevelController::OnStarted() {
    // Pause sets the time scale to 0 and Quit reloads the scene without restoring it, so each
    // start sets it to 1 itself.
    world().SetTimeScale(1);
    // A planet opened straight from the command line on a fresh game: it becomes the chosen
    // planet, as the selector's Play makes it, so that completing it unlocks the next one.
    if (Progress().planet == -1) {
        const std::int32_t planet = Scenes::PlanetOf(world().activeSceneName());
        if (planet >= 0) Progress().ResetToPlanet(planet);
    }
    // Must come before the loaders, which read the jet, station, lives and coins from the progress
    // record.
    if (Progress().lives <= 0) Progress().ResetPlanet();
    LoadMenuShip();
    // Has to precede LoadHudHandler, which takes the depletion rates from the jet through Ship()
    // and would throw without one.
    LoadSpaceShip();
    LoadInputHandler();
    LoadHudHandler();
    if (isRestart)
        InitLevel();
    else
        LoadMainMenu();
}

void LevelController::OnGUI() {
    // Tests the references instead of using Hud() and Ship(), so a GUI pass without a HUD or a jet
    // is skipped, not treated as an error.
    HUDHandler* hud = hudHandler.get();
    Spaceship* ship = spaceShip.get();
    if (!hud || !ship) return;
    // The cast drops any fraction of the speed: 41.9 reaches the HUD as 41.
    hud->UpdateShipMetrics(ship->GetTotalDistanceInUnits(), static_cast<std::int32_t>(ship->speed()));
}

// ---- start-up --------------------------------------------------------------------------------

void LevelController::LoadMenuShip() {
    engine::Object* anchor = mainMenuShip.get();
    if (!anchor)
        throw engine::AuthoringError("LevelController on '" + object().path() + "': no mainMenuShip set");
    // The menu jet is cloned from the same template as the playable one, so what makes it fly has
    // to be switched off below: its sound, its Spaceship and its box collider. Audio and collider
    // are optional, but a template without a Spaceship is an error.
    engine::Object* clone = world().Instantiate(JetPrefab(), anchor->position(), anchor->rotation(), anchor);
    menuShipObj.Reset(clone);
    if (auto* audio = clone->GetComponent<engine::AudioSource>()) audio->SetEnabled(false);
    auto* ship = clone->GetComponent<Spaceship>();
    if (!ship)
        throw engine::AuthoringError("LevelController: jet template '" + JetPrefab().name +
                                     "' has no Spaceship");
    // The lights are turned on while the Spaceship component is still enabled; the next step
    // disables it.
    if (CurrentLevel().isDarkLevel) ship->TurnOnLights();
    ship->SetEnabled(false);
    if (auto* box = clone->GetComponent<engine::BoxCollider>()) box->SetEnabled(false);

    const std::int32_t recommended = CurrentLevel().jetRecommended;
    // Jets are compared by catalogue index. With jet 1 chosen and 3 recommended the label names
    // JETS[3]; with jet 3 or higher chosen there is no label.
    if (Progress().jet < recommended) {
        if (recommended < 0 || static_cast<std::size_t>(recommended) >= Jets::JETS.size())
            throw engine::AuthoringError("Level: jetRecommended " + std::to_string(recommended) +
                                         " is not a jet of the catalogue");
        engine::Object* label = world().Instantiate(recommendedJetPrefab, anchor);
        auto* text = label->GetComponentInChildren<engine::TextMesh>(true);
        if (!text)
            throw engine::AuthoringError("LevelController: recommendedJetPrefab '" +
                                         recommendedJetPrefab.name + "' has no TextMesh");
        recommendedJet.Reset(text);
        text->text =
            "Recommended Jet : " + std::string(Jets::JETS[static_cast<std::size_t>(recommended)].name);
    }
}

void LevelController::LoadSpaceShip() {
    const std::int32_t station = Progress().station;
    engine::Log::Info("Loading SpaceShip at station -> " + std::to_string(station));
    engine::Object* checkPoint = CurrentLevel().GetCheckPoint(station);
    // GetCheckPoint has already thrown for a station outside the array, so null here means an
    // entry that was left unset.
    if (!checkPoint)
        throw engine::AuthoringError("Level: station " + std::to_string(station) +
                                     " has no checkpoint object");
    engine::Object* clone = world().Instantiate(JetPrefab(), checkPoint->position(), checkPoint->rotation());
    auto* ship = clone->GetComponent<Spaceship>();
    if (!ship)
        throw engine::AuthoringError("LevelController: jet template '" + JetPrefab().name +
                                     "' has no Spaceship");
    // Stored before anything else uses the jet, since Ship(), OnGUI and OnDisabled all find it
    // through this reference.
    spaceShip.Reset(ship);
    ship->onFinishReached.Subscribe(this, &LevelController::OnFinishReached);
    ship->onSubLevelComplete.Subscribe(this, &LevelController::OnSubLevelComplete);
    ship->onShipCrashed.Subscribe(this, &LevelController::OnShipCrashed);
    ship->onShipMissedTrack.Subscribe(this, &LevelController::OnShipMissedTrack);
    ship->onEnterDarkArea.Subscribe(this, &LevelController::OnEnterDarkArea);
    ship->onExitDarkArea.Subscribe(this, &LevelController::OnExitDarkArea);
    ship->onFuelCollected.Subscribe(this, &LevelController::OnFuelCollected);
    ship->onBoostCollected.Subscribe(this, &LevelController::OnBoostCollected);
    if (CurrentLevel().isDarkLevel) ship->TurnOnLights();
    // The camera gets its target here, before InitLevel can call StartCamera.
    Camera().SetTarget(*ship);
}

void LevelController::LoadInputHandler() {
    // The hub is looked up on this controller's own object, before the controls are cloned, so a
    // missing one leaves no controls behind.
    auto* hub = object().GetComponent<EventManager>();
    if (!hub)
        throw engine::AuthoringError("LevelController on '" + object().path() +
                                     "' needs the EventManager on its own object");
    InputHandler& controls = OpenUnderCanvas<InputHandler>(inputPrefab, "inputPrefab");
    inputHandler.Reset(&controls);
    // Until this call the button handlers drop their presses, because the clone comes without a
    // hub.
    controls.SetEventManager(hub);
}

void LevelController::LoadHudHandler() {
    HUDHandler& hud = OpenUnderCanvas<HUDHandler>(hudPrefab, "hudPrefab");
    hudHandler.Reset(&hud);
    Spaceship& ship = Ship();
    // The gauges and the countdown report back through these two bound callbacks, so running out
    // of fuel or time reaches this controller without the HUD knowing its type.
    hud.Activate(ship.GetBoostDepletionRate(), ship.GetFuelDepletionRate(),
                 CurrentLevel().GetTimerSeconds(Progress().station), Bind(&LevelController::OnFuelEmpty),
                 Bind(&LevelController::OnTimeUp));
    hud.InitLives(Progress().lives);
    hud.SetCoins(Progress().coins);
    // Goes through Hud(), so hudHandler must already be set.
    UpdateLocationData();
    // The jet is given the HUD's own boost handler, which ties the two together; it can only
    // happen once both exist.
    ship.SetBoostHandler(hud.boostHandler.get());
}

void LevelController::LoadMainMenu() {
    levelState = LevelState::MAIN_MENU;
    MainMenuHandler& menu = OpenUnderCanvas<MainMenuHandler>(mainMenuPrefab, "mainMenuPrefab");
    mainMenuPanel.Reset(&menu);
    // The menu knows the controller only through these callbacks. The first one, InitLevel, is the
    // way from the menu into flight.
    menu.Activate(Bind(&LevelController::InitLevel), Bind(&LevelController::LoadLevelsScene),
                  Bind(&LevelController::LoadJetsScene), Bind(&LevelController::ShowSettingsMenu),
                  Bind(&LevelController::PlayPositiveButtonSound),
                  Bind(&LevelController::AddEightHundredCoins));
}

// ---- a station's start -----------------------------------------------------------------------

void LevelController::InitLevel() {
    // From here a pause press opens the pause panel instead of the exit question, and losing focus
    // can pause.
    levelState = LevelState::PLAY;
    if (engine::Object* menuShip = menuShipObj.get()) world().Destroy(menuShip);
    LoadLightSettings();
    // The argument is true only for a start from the menu at station 0. A retry at station 0, or a
    // menu start at station 2, passes false. The station goes on from OnCameraReady, not from
    // here.
    Camera().StartCamera(!isRestart && Progress().station == 0);
}

void LevelController::LoadLightSettings() {
    // At station 0 darkness comes only when the jet flies into a dark area.
    if (CurrentLevel().isDarkLevel && Progress().station != 0) OnEnterDarkArea();
}

void LevelController::OnCameraReady() { StartLevel(); }

void LevelController::StartLevel() {
    // Controls and gauges are already visible while a hint is up; only the jet's start waits for
    // the hint to close.
    ActivateUI();
    if (!ShowHintPanel()) StartSpaceShip();
}

void LevelController::ActivateUI() {
    // One layout value drives both the buttons and the HUD, so they cannot disagree about a
    // station.
    const HUDState layout = CurrentLevel().GetHudState(Progress().station);
    Controls().ActivateButtons(layout);
    Hud().ActivateHUD(layout);
}

void LevelController::DeActivateUI() {
    Controls().DeActivateButtons();
    Hud().DeActivateHUD();
}

// Returns true when a panel was opened. The caller must then not start the jet, because OnHintDone
// will; starting it in both places would run StartSpaceShip twice.
bool LevelController::ShowHintPanel() {
    const std::int32_t station = Progress().station;
    // The timer layout takes the time hint and returns, so an entry in hintPanels for such a
    // station is not looked at. A station with 90 in timerSeconds hands 90 to the hint.
    if (CurrentLevel().GetHudState(station) == HUDState::FUEL_BOOST_TIMER) {
        TimeHintHandler& hint = OpenUnderCanvas<TimeHintHandler>(timeHintPrefab, "timeHintPrefab");
        // Tracking the panel lets IsPanelOpen see it, so losing focus while the hint is up does
        // not open the pause panel over it.
        TrackPanel(hint.object());
        hint.Activate(Bind(&LevelController::OnHintDone), CurrentLevel().GetTimerSeconds(station));
        return true;
    }
    const engine::TemplateRef& panel = CurrentLevel().GetHintPanel(station);
    // An empty entry means the station has no hint, and StartLevel then starts the jet at once.
    if (panel.empty()) return false;
    HintHandler& hint = OpenUnderCanvas<HintHandler>(panel, "hintPanels");
    TrackPanel(hint.object());
    hint.Activate(Bind(&LevelController::OnHintDone));
    return true;
}

void LevelController::OnHintDone() { StartSpaceShip(); }

void LevelController::StartSpaceShip() {
    // Reached either straight from StartLevel or from OnHintDone. The HUD gets the same layout
    // value that ActivateUI used, read again from the level.
    Hud().StartHUD(CurrentLevel().GetHudState(Progress().station));
    Ship().StartShip();
    StartPassengerShips();
    Camera().AttachCamera();
}

void LevelController::StartPassengerShips() {
    engine::Object* group = CurrentLevel().GetPassengerShips(Progress().station);
    // A station without decorative ships is normal and returns quietly; a group that lacks its
    // handler is an authoring mistake and throws.
    if (!group) return;
    auto* ships = group->GetComponent<PassengerShipsHandler>();
    if (!ships)
        throw engine::AuthoringError("Level: passenger ships '" + group->path() +
                                     "' carry no PassengerShipsHandler");
    ships->Activate();
}

void LevelController::UpdateLocationData() {
    // Works on a copy, so the separator is not written into the level's data. Planet "Mars" with
    // station "Base" gives "Mars : Base", and an empty station name gives just "Mars".
    std::string station = CurrentLevel().GetStationName(Progress().station);
    if (!station.empty()) station = " : " + station;
    Hud().SetLocation(CurrentLevel().planetName + station);
}

// ---- dark areas and pickups ------------------------------------------------------------------

void LevelController::OnEnterDarkArea() {
    // The light is optional and skipped when unset, while the camera is required and Camera()
    // throws without it. Each step sets a fixed value, so entering twice has the same result as
    // entering once.
    if (engine::Object* sun = directionalLight.get()) sun->SetActive(false);
    Camera().SetCameraFar(kDarkCameraFar);
    Camera().SetBGDark();
    auto& look = engine::RenderSettings::Of(world());
    look.fog = false;
    look.reflectionIntensity = 0;
}

void LevelController::OnExitDarkArea() {
    if (engine::Object* sun = directionalLight.get()) sun->SetActive(true);
    // Restores fixed values, not those in force before the dark area: the far distance goes from
    // 600 back to 3000, fog on and reflections at 1. A scene that began with other settings will
    // not get them back.
    Camera().SetCameraFar(kCameraFar);
    Camera().ResetBGColor();
    auto& look = engine::RenderSettings::Of(world());
    look.fog = true;
    look.reflectionIntensity = 1;
}

void LevelController::OnFuelCollected() { Hud().FuelCollected(); }
void LevelController::OnBoostCollected() { Hud().BoostCollected(); }

// ---- main menu, settings, pause --------------------------------------------------------------

void LevelController::HideMainMenu() {
    // Hides the menu without destroying it, so ShowMainMenu can bring the same panel back with its
    // callbacks intact.
    if (MainMenuHandler* menu = mainMenuPanel.get()) menu->object().SetActive(false);
}

void LevelController::ShowMainMenu() {
    if (MainMenuHandler* menu = mainMenuPanel.get()) menu->object().SetActive(true);
    // Also serves as the way back from the exit question, so it must reset the state or the next
    // pause press would be ignored.
    levelState = LevelState::MAIN_MENU;
}

void LevelController::ShowSettingsMenu() {
    SettingsMenu& settings = OpenUnderCanvas<SettingsMenu>(settingsMenuPrefab, "settingsMenuPrefab");
    settings.Activate(Bind(&LevelController::ShowMainMenu), Bind(&LevelController::PlayPositiveButtonSound));
}

void LevelController::LoadLevelsScene() {
    // The panel goes up before the background load begins, so it covers the wait.
    ShowLoadingPanel();
    Scenes::LoadInBackground(world(), Scenes::LEVELS);
}

void LevelController::LoadJetsScene() {
    ShowLoadingPanel();
    Scenes::LoadInBackground(world(), Scenes::JETS);
}

void LevelController::Pause() {
    // The click comes first and sounds in every state, even where the press has no other effect.
    // With no audio source set it throws before any state has changed.
    PlayPositiveButtonSound();
    switch (levelState) {
        case LevelState::PLAY: {
            // Time, state and jet audio are all changed here, and Resume undoes the same three.
            // Anything else stopped in this case needs its counterpart there.
            world().SetTimeScale(0);
            PauseHandler& pause = OpenUnderCanvas<PauseHandler>(pauseMenuPrefab, "pauseMenuPrefab");
            pause.Activate(Bind(&LevelController::Resume), Bind(&LevelController::Quit));
            levelState = LevelState::PAUSE;
            Ship().PauseAudio();
            break;
        }
        // On the main menu a pause press asks whether to leave. One callback quits; the other,
        // ShowMainMenu, undoes both the hiding and the state change.
        case LevelState::MAIN_MENU: {
            HideMainMenu();
            ExitHandler& exit = OpenUnderCanvas<ExitHandler>(exitMenuPrefab, "exitMenuPrefab");
            exit.Activate(Bind(&LevelController::ApplicationQuit), Bind(&LevelController::ShowMainMenu),
                          Bind(&LevelController::PlayPositiveButtonSound));
            levelState = LevelState::EXIT_MENU;
            break;
        }
        // A further press while either panel is up opens nothing, so panels do not stack.
        case LevelState::EXIT_MENU:
        case LevelState::PAUSE:
            break;
    }
}

void LevelController::Resume() {
    PlayPositiveButtonSound();
    world().SetTimeScale(1);
    levelState = LevelState::PLAY;
    Ship().UnPauseAudio();
}

void LevelController::Quit() {
    PlayNegativeButtonSound();
    // Passing false makes the reloaded scene open its main menu instead of flying at once.
    ReloadScene(false);
}

void LevelController::ApplicationQuit() { world().Quit(); }

void LevelController::ReloadScene(bool restart) {
    ShowLoadingPanel();
    // Set before the reload because OnStarted of the new scene reads it. Being static, it outlives
    // this controller.
    isRestart = restart;
    Scenes::Reload(world());
}

void LevelController::ShowLoadingPanel() {
    // Tracked like the hints, so losing focus during a load does not open the pause panel.
    TrackPanel(*Scenes::ShowLoadingPanel(canvas, loadingPanelPrefab));
}

void LevelController::PlayPositiveButtonSound() {
    if (!uiAudioSource)
        throw engine::AuthoringError("LevelController on '" + object().path() + "': no uiAudioSource set");
    uiAudioSource->PlayOneShot(positiveButtonSound, 1);
}

void LevelController::PlayNegativeButtonSound() {
    if (!uiAudioSource)
        throw engine::AuthoringError("LevelController on '" + object().path() + "': no uiAudioSource set");
    uiAudioSource->PlayOneShot(negativeButtonSound, 1);
}

void LevelController::OnFocusLost() {
    // The state alone is not enough, because PLAY also covers the time a hint or outcome panel is
    // up. A focus loss then does nothing.
    if (levelState == LevelState::PLAY && !IsPanelOpen()) Pause();
}

bool LevelController::IsPanelOpen() const {
    // A panel counts only while its reference resolves, it is not about to be destroyed and it is
    // active. A closing panel therefore stops counting at once, even before its object is gone.
    for (const auto& panel : runPanels_)
        if (const engine::Object* p = panel.get(); p && !p->destroyPending() && p->activeInHierarchy())
            return true;
    return false;
}

// ---- checked access --------------------------------------------------------------------------

GameControl& LevelController::Progress() const {
    GameControl* control = GameControl::control.get();
    if (!control) throw engine::AuthoringError("LevelController: the scene has no GameControl");
    return *control;
}

Level& LevelController::CurrentLevel() const {
    Level* level = currentLevel.get();
    if (!level)
        throw engine::AuthoringError("LevelController on '" + object().path() + "': no currentLevel set");
    return *level;
}

engine::Object& LevelController::Canvas() const {
    engine::Object* c = canvas.get();
    if (!c) throw engine::AuthoringError("LevelController on '" + object().path() + "': no canvas set");
    return *c;
}

CameraScript& LevelController::Camera() const {
    CameraScript* cam = cameraScript.get();
    if (!cam)
        throw engine::AuthoringError("LevelController on '" + object().path() + "': no cameraScript set");
    return *cam;
}

Spaceship& LevelController::Ship() const {
    // Filled at run time by LoadSpaceShip, unlike the designer's references, so this throws both
    // before the jet is built and after it is destroyed. Hud() and Controls() work the same way.
    Spaceship* ship = spaceShip.get();
    if (!ship) throw engine::AuthoringError("LevelController: the jet is gone");
    return *ship;
}

HUDHandler& LevelController::Hud() const {
    HUDHandler* hud = hudHandler.get();
    if (!hud) throw engine::AuthoringError("LevelController: the HUD is gone");
    return *hud;
}

InputHandler& LevelController::Controls() const {
    InputHandler* controls = inputHandler.get();
    if (!controls) throw engine::AuthoringError("LevelController: the on-screen controls are gone");
    return *controls;
}

const engine::TemplateRef& LevelController::JetPrefab() const {
    // Both bounds are checked because the index comes from the progress record: with 4 templates,
    // 0 to 3 pass and 4 throws. The returned reference points into spaceShipPrefabs and is valid
    // only while that list is unchanged.
    const std::int32_t jet = Progress().jet;
    if (jet < 0 || static_cast<std::size_t>(jet) >= spaceShipPrefabs.size())
        throw engine::AuthoringError("LevelController on '" + object().path() + "': jet " +
                                     std::to_string(jet) + " is outside spaceShipPrefabs (" +
                                     std::to_string(spaceShipPrefabs.size()) + " entries)");
    return spaceShipPrefabs[static_cast<std::size_t>(jet)];
}

engine::Object& LevelController::CloneUnderCanvas(const engine::TemplateRef& prefab, const char* field) {
    // Tested before cloning, so the error names the designer field that was left unset.
    if (prefab.empty())
        throw engine::AuthoringError("LevelController on '" + object().path() + "': no " + field + " set");
    return *world().Instantiate(prefab, &Canvas());
}

void LevelController::Lacks(engine::Object& clone, const engine::TemplateRef& prefab, const char* field,
                            const char* component) {
    // The clone is already under the canvas, so it is destroyed before the throw; otherwise a
    // panel that nobody controls would stay on screen. As this never returns, OpenUnderCanvas
    // either yields a component or throws.
    world().Destroy(&clone);
    throw engine::AuthoringError("LevelController: template '" + prefab.name + "' (" + field + ") has no " +
                                 component);
}

}  // namespace game
