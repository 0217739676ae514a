// How a station ends: completion (progress, then coins, each saved), failure (a life, a panel
// after a delay on game time), the retry paths and the video rewards.

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/level/LevelController.h"
#include "game/progress/Constants.h"
#include "game/progress/GameControl.h"
#include "game/ship/Spaceship.h"
#include "game/ui/GameOverHandler.h"
#include "game/ui/HUDHandler.h"
#include "game/ui/HintHandler.h"
#include "game/ui/LevelCompleteHandler.h"
#include "game/ui/MainMenuHandler.h"
#include "game/ui/RetryHandler.h"
#include "game/ui/SubLevelCompleteHandler.h"

namespace game {

// Rounds up to the next full ten: 41 units give 4.1, then 5, then 50 coins, while 40 stays 40 and
// 0 pays nothing. The division has to be done in double, since an integer division would drop the
// fraction before ceil could see it.
std::int32_t LevelController::StationCoins(std::int32_t distanceInUnits) {
    return static_cast<std::int32_t>(std::ceil(static_cast<double>(distanceInUnits) / 10.0) * 10.0);
}

// ---- the jet arrives -------------------------------------------------------------------------

void LevelController::OnFinishReached() { DeActivateUI(); }

// The test reads the station just completed, so it must come before either increment. Progress
// then moves on before the panel opens, and the continue callbacks rely on that: they set off or
// load without advancing anything themselves.
void LevelController::OnSubLevelComplete() {
    if (CurrentLevel().IsLastStation(Progress().station)) {
        Progress().IncrementPlanet();
        ShowLevelCompletePanel();
    } else {
        Progress().IncrementStation();
        ShowSubLevelCompletePanel();
    }
}

void LevelController::ShowSubLevelCompletePanel() {
    // The station has already moved on: the name is the one of the station just reached.
    ShowCompletion(subLevelCompletePrefab, CurrentLevel().GetStationName(Progress().station), false);
}

void LevelController::ShowLevelCompletePanel() {
    ShowCompletion(levelCompletePrefab, CurrentLevel().destinationPlanetName, true);
}

// Shared ending of both kinds of station. The coins are paid here, before the panel opens, so the
// panel only reports the amount and offers to pay it a second time through DoubleCoinsAdFinished.
void LevelController::ShowCompletion(const engine::TemplateRef& prefab, const std::string& location,
                                     bool lastStation) {
    Spaceship& ship = Ship();
    engine::Log::Info(fmt::format("Actual Distance -> {}", ship.GetDistanceTravelled()));
    const std::int32_t distance = ship.GetTotalDistanceInUnits();
    const std::int32_t coins = StationCoins(distance);
    // The counter on screen and the stored progress are separate tallies; both get the same
    // amount, or the display would drift from what the player owns.
    Hud().AddCoins(coins);
    Progress().IncrementCoins(coins);
    const std::string distanceText = std::to_string(distance);
    // Besides the template, the branches differ in where continuing leads: after the last station
    // OnLevelCompleteContinue leaves the scene, otherwise Continue flies on within it.
    if (lastStation) {
        LevelCompleteHandler& panel = OpenUnderCanvas<LevelCompleteHandler>(prefab, "levelCompletePrefab");
        TrackPanel(panel.object());
        panel.Activate(location, distanceText, coins, Bind(&LevelController::DoubleCoinsAdFinished),
                       Bind(&LevelController::OnLevelCompleteContinue),
                       Bind(&LevelController::PlayPositiveButtonSound));
    } else {
        SubLevelCompleteHandler& panel =
            OpenUnderCanvas<SubLevelCompleteHandler>(prefab, "subLevelCompletePrefab");
        TrackPanel(panel.object());
        panel.Activate(location, distanceText, coins, Bind(&LevelController::DoubleCoinsAdFinished),
                       Bind(&LevelController::Continue), Bind(&LevelController::PlayPositiveButtonSound));
    }
}

// No amount is kept between the panel and the video; it is worked out again from the ship. A run
// of 41 units was paid 50 on arrival and gets another 50 here, 100 in all.
void LevelController::DoubleCoinsAdFinished() {
    // The jet is at rest, so this is the same amount once more.
    const std::int32_t coins = StationCoins(Ship().GetTotalDistanceInUnits());
    Hud().AddCoins(coins);
    Progress().IncrementCoins(coins);
}

void LevelController::AddEightHundredCoins() {
    // Every video button hears every finished video, and the main menu's stays alive, hidden,
    // through the whole run: a video watched on another panel is not the menu's to reward.
    MainMenuHandler* menu = mainMenuPanel.get();
    // A missing menu counts as a hidden one. The test is on the whole hierarchy, so a menu under a
    // hidden parent earns nothing either.
    if (!menu || !menu->object().activeInHierarchy()) return;
    Hud().AddCoins(kMenuVideoCoins);
    Progress().IncrementCoins(kMenuVideoCoins);
}

void LevelController::Continue() {
    // The camera is not restarted: the jet sets off from where it came to rest.
    UpdateLocationData();
    // The station was advanced when the panel opened, so this is the time for the leg about to
    // start, not for the one just flown.
    Hud().SetTimerSeconds(CurrentLevel().GetTimerSeconds(Progress().station));
    ActivateUI();
    // ShowHintPanel reports whether a hint was opened. If so, the jet is not started here and
    // stays at rest behind the hint.
    if (!ShowHintPanel()) StartSpaceShip();
}

// The planet was already advanced in OnSubLevelComplete; what is left is the way out, either
// straight to the planet selector or by way of a hint about a new jet.
void LevelController::OnLevelCompleteContinue() {
    isRestart = false;
    const engine::TemplateRef& newJetHint = CurrentLevel().GetNewJetHint();
    if (newJetHint.empty()) {
        LoadLevelsScene();
        return;
    }
    // The hint template doubles as the mark of a level that unlocks a jet: a level without one
    // returns above and unlocks nothing.
    Progress().UnlockNextJet();
    HintHandler& hint = OpenUnderCanvas<HintHandler>(newJetHint, "newJetHint");
    TrackPanel(hint.object());
    // The scene change waits for the hint's callback. Loading here as well would replace the scene
    // before the hint could be read.
    hint.Activate(Bind(&LevelController::LoadLevelsScene));
}

// ---- failures --------------------------------------------------------------------------------

void LevelController::OnFuelEmpty() {
    engine::Log::Info("OnFuelEmpty()");
    DeActivateUI();
    Ship().StopShip();
    // No life is taken yet, because the jet may still coast into the station during the delay;
    // ShowFuelEmptyPanel decides that. The method is found by this text, so renaming it means
    // changing the string too.
    Invoke("ShowFuelEmptyPanel", kFuelOrTimePanelDelay);
}

// Works like OnFuelEmpty: the life is left to ShowTimeUpPanel, which first checks whether the
// station was reached after all.
void LevelController::OnTimeUp() {
    DeActivateUI();
    Ship().StopShip();
    Invoke("ShowTimeUpPanel", kFuelOrTimePanelDelay);
}

// A crash is final, so the life goes at once and only the panel waits.
void LevelController::OnShipCrashed() {
    engine::Log::Info("On Ship Crashed()");
    DeActivateUI();
    DeductLife();
    Invoke("ShowCrashedPanel", kCrashPanelDelay);
}

void LevelController::OnShipMissedTrack() {
    engine::Log::Info("OnShipMissedTrack()");
    DeActivateUI();
    DeductLife();
    Invoke("ShowTrackMissedPanel", kCrashPanelDelay);
}

void LevelController::ShowFuelEmptyPanel() {
    engine::Log::Info("ShowFuelEmptyPanel()");
    // A jet that coasted into the finish meanwhile is braking into the station: no failure.
    if (Ship().IsStationReached()) return;
    DeductLife();
    ShowRetryPanel("Fuel Empty!");
}

// The station test has to stay ahead of DeductLife, or a jet that arrived during the delay would
// still pay with a life.
void LevelController::ShowTimeUpPanel() {
    if (Ship().IsStationReached()) return;
    DeductLife();
    ShowRetryPanel("Timed Out!");
}

// Takes no life, as OnShipCrashed already did; a deduction here would charge the same crash twice.
// The same holds for ShowTrackMissedPanel and OnShipMissedTrack.
void LevelController::ShowCrashedPanel() { ShowRetryPanel("You Crashed!"); }

void LevelController::ShowTrackMissedPanel() { ShowRetryPanel("Lost In Space!"); }

// Progress changes first because the HUD is then set from it; the other way round it would show
// the old count.
void LevelController::DeductLife() {
    engine::Log::Info("DeductLife()");
    Progress().DeductLife();
    Hud().SetLives(Progress().lives);
}

// Expects the life to be gone already, since the choice of panel rests on what remains: a player
// who failed with two lives has one left and may retry, one who failed with a single life is at 0
// and gets the game over panel.
void LevelController::ShowRetryPanel(const std::string& text) {
    // Set only now that the delay is over: the delay runs on game time, so changing the scale
    // earlier would change the wait as well.
    world().SetTimeScale(kFailureTimeScale);
    const std::int32_t lives = Progress().lives;
    if (lives > 0) {
        RetryHandler& panel = OpenUnderCanvas<RetryHandler>(retryPanelPrefab, "retryPanelPrefab");
        TrackPanel(panel.object());
        panel.Activate(text, Bind(&LevelController::Retry), Bind(&LevelController::Quit),
                       Bind(&LevelController::PlayPositiveButtonSound));
    } else if (lives == 0) {
        GameOverHandler& panel = OpenUnderCanvas<GameOverHandler>(gameOverPanelPrefab, "gameOverPanelPrefab");
        TrackPanel(panel.object());
        // The comparison tells the panel whether the coin retry can be paid for; holding exactly
        // RETRY_COINS is enough.
        panel.Activate(text, Constants::RETRY_COINS, Bind(&LevelController::RetryWithCoins),
                       Bind(&LevelController::RetryWithAd), Bind(&LevelController::RestartLevel),
                       Bind(&LevelController::Quit), Progress().coins >= Constants::RETRY_COINS,
                       Bind(&LevelController::PlayPositiveButtonSound));
    } else {
        // A negative count opens neither panel and leaves only this log entry.
        engine::Log::Error("Lives Count ERROR");
    }
}

// ---- retries ---------------------------------------------------------------------------------

void LevelController::Retry() { ReloadScene(true); }

// Needs at least RETRY_COINS in hand, which ShowRetryPanel works out when it opens the panel.
// Coins and lives are changed before the reload, so the scene starts again with the new values.
void LevelController::RetryWithCoins() {
    Progress().DeductCoins(Constants::RETRY_COINS);
    Progress().SetLives(Constants::ADD_LIVES);
    Retry();
}

void LevelController::RetryWithAd() {
    Progress().SetLives(kVideoRetryLives);
    Retry();
}

// Resets the planet's progress before reloading, so the scene comes up from the reset state. The
// other two retries leave that progress alone.
void LevelController::RestartLevel() {
    Progress().ResetPlanet();
    Retry();
}

}  // namespace game
