/*
 * Clones panel templates onto a canvas and activates their handlers with demo callbacks instead of
 * real game actions. Each Open method follows the same path: Clone makes the object, Panel finds
 * the handler on it, and Activate hands over the callbacks. Most callbacks come from Say and write
 * one log line; others play a click sound or open another panel. The main menu is the one panel
 * the driver remembers, because the settings and exit panels bring it back. An unset template, an
 * unset canvas or a missing handler stops the opening with an AuthoringError.
 */
#include "tools/panelsdemo/PanelsDemoDriver.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/ui/ExitHandler.h"
#include "game/ui/GameOverHandler.h"
#include "game/ui/HintHandler.h"
#include "game/ui/LevelCompleteHandler.h"
#include "game/ui/MainMenuHandler.h"
#include "game/ui/PauseHandler.h"
#include "game/ui/RetryHandler.h"
#include "game/ui/SettingsMenu.h"
#include "game/ui/SubLevelCompleteHandler.h"
#include "game/ui/TimeHintHandler.h"

namespace tools {

// The names given here are what scene data uses to set fields and call methods, so renaming one
// breaks scenes that mention it. OpenGameOver has two overloads, and the cast picks the one
// without arguments, since its bare address would be ambiguous.
void PanelsDemoDriver::Describe(engine::ComponentType<PanelsDemoDriver>& t) {
    t.field("canvas", &PanelsDemoDriver::canvas)
        .field("mainMenuPrefab", &PanelsDemoDriver::mainMenuPrefab)
        .field("settingsMenuPrefab", &PanelsDemoDriver::settingsMenuPrefab)
        .field("pauseMenuPrefab", &PanelsDemoDriver::pauseMenuPrefab)
        .field("exitMenuPrefab", &PanelsDemoDriver::exitMenuPrefab)
        .field("hintPrefab", &PanelsDemoDriver::hintPrefab)
        .field("timeHintPrefab", &PanelsDemoDriver::timeHintPrefab)
        .field("subLevelCompletePrefab", &PanelsDemoDriver::subLevelCompletePrefab)
        .field("levelCompletePrefab", &PanelsDemoDriver::levelCompletePrefab)
        .field("retryPanelPrefab", &PanelsDemoDriver::retryPanelPrefab)
        .field("gameOverPanelPrefab", &PanelsDemoDriver::gameOverPanelPrefab)
        .field("uiAudioSource", &PanelsDemoDriver::uiAudioSource)
        .field("positiveButtonSound", &PanelsDemoDriver::positiveButtonSound)
        .field("negativeButtonSound", &PanelsDemoDriver::negativeButtonSound)
        .field("timerSeconds", &PanelsDemoDriver::timerSeconds)
        .field("stationCoins", &PanelsDemoDriver::stationCoins)
        .field("retryPrice", &PanelsDemoDriver::retryPrice)
        .method("OpenMainMenu", &PanelsDemoDriver::OpenMainMenu)
        .method("OpenSettings", &PanelsDemoDriver::OpenSettings)
        .method("OpenPause", &PanelsDemoDriver::OpenPause)
        .method("OpenExit", &PanelsDemoDriver::OpenExit)
        .method("OpenHint", &PanelsDemoDriver::OpenHint)
        .method("OpenTimeHint", &PanelsDemoDriver::OpenTimeHint)
        .method("OpenStationComplete", &PanelsDemoDriver::OpenStationComplete)
        .method("OpenPlanetComplete", &PanelsDemoDriver::OpenPlanetComplete)
        .method("OpenRetry", &PanelsDemoDriver::OpenRetry)
        .method("OpenGameOver", static_cast<void (PanelsDemoDriver::*)()>(&PanelsDemoDriver::OpenGameOver))
        .method("OpenGameOverWithCoins", &PanelsDemoDriver::OpenGameOverWithCoins);
}

// The field name serves the error text alone. Both checks come before Instantiate, so a badly set
// up scene fails with the name of what it lacks and no clone is made.
engine::Object* PanelsDemoDriver::Clone(const engine::TemplateRef& t, const char* field) {
    if (t.empty()) throw engine::AuthoringError(std::string("PanelsDemoDriver: ") + field + " is not set");
    if (!canvas) throw engine::AuthoringError("PanelsDemoDriver: canvas is not set");
    return world().Instantiate(t, canvas.get());
}

// Turns a missing handler into an error that names both the panel and the component type, so
// callers can use the reference without a null check. The handler must sit on the clone's root
// object, as GetComponent is asked of that object.
template <class C>
static C& Panel(engine::Object* o, const char* what) {
    C* c = o->GetComponent<C>();
    if (!c)
        throw engine::AuthoringError(std::string("PanelsDemoDriver: the ") + what + " has no " +
                                     C::kTypeName);
    return *c;
}

// The line is built at once and captured by value, so the callback doesn't depend on the pointer
// passed in, nor on the driver. Say("Retry") gives a callback that logs "Demo: Retry".
std::function<void()> PanelsDemoDriver::Say(const char* what) {
    std::string line = std::string("Demo: ") + what;
    return [line] { engine::Log::Info(line); };
}

// The log line comes before the audio check, so a script can still see the click in a scene
// without an audio source.
void PanelsDemoDriver::PositiveSound() {
    engine::Log::Info("Demo: positive sound");
    if (auto* s = uiAudioSource.get()) s->PlayOneShot(positiveButtonSound, 1);
}

void PanelsDemoDriver::NegativeSound() {
    engine::Log::Info("Demo: negative sound");
    if (auto* s = uiAudioSource.get()) s->PlayOneShot(negativeButtonSound, 1);
}

// Handed to the settings and exit panels as a callback. If no main menu was opened, or it has
// since been destroyed, it just logs.
void PanelsDemoDriver::ShowMainMenu() {
    engine::Log::Info("Demo: ShowMainMenu");
    if (engine::Object* m = mainMenu_.get()) m->SetActive(true);
}

// Replaces an earlier main menu rather than stacking a second one on it. The old one is destroyed
// before the template is checked, so an unset template leaves no menu behind.
void PanelsDemoDriver::OpenMainMenu() {
    if (engine::Object* old = mainMenu_.get()) world().Destroy(old);
    engine::Object* o = Clone(mainMenuPrefab, "mainMenuPrefab");
    // Remembered before Activate, so a callback that runs from then on finds the new menu.
    mainMenu_.Reset(o);
    Panel<game::MainMenuHandler>(o, "main menu")
        .Activate(
            Say("InitLevel"), Say("LoadLevelsScene"), Say("LoadJetsScene"), [this] { OpenSettings(); },
            [this] { PositiveSound(); }, Say("AddEightHundredCoins"));
}

// Reached from its own button and from the main menu's settings callback. The first callback shows
// the main menu again, which matters only if one was opened before.
void PanelsDemoDriver::OpenSettings() {
    engine::Log::Info("Demo: ShowSettingsMenu");
    Panel<game::SettingsMenu>(Clone(settingsMenuPrefab, "settingsMenuPrefab"), "settings panel")
        .Activate([this] { ShowMainMenu(); }, [this] { PositiveSound(); });
}

// The two callbacks are resume, then quit. Each logs its sound before its action, so a resume
// reads "Demo: positive sound", then "Demo: Resume".
void PanelsDemoDriver::OpenPause() {
    Panel<game::PauseHandler>(Clone(pauseMenuPrefab, "pauseMenuPrefab"), "pause panel")
        .Activate(
            [this] {
                PositiveSound();
                engine::Log::Info("Demo: Resume");
            },
            [this] {
                NegativeSound();
                engine::Log::Info("Demo: Quit");
            });
}

// Quitting is only logged, so the demo keeps running; the second callback goes back to the main
// menu.
void PanelsDemoDriver::OpenExit() {
    Panel<game::ExitHandler>(Clone(exitMenuPrefab, "exitMenuPrefab"), "exit question")
        .Activate(
            Say("ApplicationQuit"), [this] { ShowMainMenu(); }, [this] { PositiveSound(); });
}

void PanelsDemoDriver::OpenHint() {
    Panel<game::HintHandler>(Clone(hintPrefab, "hintPrefab"), "hint").Activate(Say("OnHintDone"));
}

// Unlike the plain hint, this one is also given the seconds to show, 45 unless the scene sets
// another number.
void PanelsDemoDriver::OpenTimeHint() {
    Panel<game::TimeHintHandler>(Clone(timeHintPrefab, "timeHintPrefab"), "time hint")
        .Activate(Say("OnHintDone"), timerSeconds);
}

// The name and the second text are fixed samples, while the coins come from the scene's field, so
// a script can try other amounts.
void PanelsDemoDriver::OpenStationComplete() {
    Panel<game::SubLevelCompleteHandler>(Clone(subLevelCompletePrefab, "subLevelCompletePrefab"),
                                         "station panel")
        .Activate("Orbital Dock", "125", stationCoins, Say("DoubleCoinsAdFinished"), Say("Continue"),
                  [this] { PositiveSound(); });
}

void PanelsDemoDriver::OpenPlanetComplete() {
    Panel<game::LevelCompleteHandler>(Clone(levelCompletePrefab, "levelCompletePrefab"), "planet panel")
        .Activate("Tessaly", "840", stationCoins, Say("DoubleCoinsAdFinished"),
                  Say("OnLevelCompleteContinue"), [this] { PositiveSound(); });
}

// Quit plays the negative sound itself, within its callback; the separate positive sound callback
// comes last.
void PanelsDemoDriver::OpenRetry() {
    Panel<game::RetryHandler>(Clone(retryPanelPrefab, "retryPanelPrefab"), "retry panel")
        .Activate(
            "You Crashed!", Say("Retry"),
            [this] {
                NegativeSound();
                engine::Log::Info("Demo: Quit");
            },
            [this] { PositiveSound(); });
}

// Both public variants end here and differ in the enoughCoins flag alone. The price is passed
// either way, so the handler gets the same retryPrice whether or not the coins suffice.
void PanelsDemoDriver::OpenGameOver(bool enoughCoins) {
    Panel<game::GameOverHandler>(Clone(gameOverPanelPrefab, "gameOverPanelPrefab"), "game-over panel")
        .Activate(
            "Lost In Space!", retryPrice, Say("RetryWithCoins"), Say("RetryWithAd"), Say("RestartLevel"),
            [this] {
                NegativeSound();
                engine::Log::Info("Demo: Quit");
            },
            enoughCoins, [this] { PositiveSound(); });
}

// Registered methods take no arguments here, so each state of the flag gets a wrapper of its own.
void PanelsDemoDriver::OpenGameOver() { OpenGameOver(false); }
void PanelsDemoDriver::OpenGameOverWithCoins() { OpenGameOver(true); }

// Has to run before a scene that names this component is loaded, as scenes look components up by
// name.
void RegisterPanelsDemoComponents() { engine::ComponentRegistry::Get().Register<PanelsDemoDriver>(); }

}  // namespace tools
