// How the stations of Planet_1 end: completion and its coins, the last station, crashes, lost
// jets and empty tanks, the retry and game-over panels and every way out of them. The save file
// is read back wherever progress changes.

#include <string>

#include "engine/core/Engine.h"
#include "game/gauges/FuelHandler.h"
#include "game/level/HUDState.h"
#include "game/progress/Constants.h"
#include "tests/levelflow/PlanetFlight.h"

namespace test {
namespace {

using engine::Key;
using game::ActiveState;
using game::LevelController;

class LevelOutcome : public PlanetFlight {
protected:
    // From a fresh main menu at the record's station to a jet in flight.
    void Fly(const game::PlayerData& record) {
        Start(record);
        PlayFromMenu();
    }
    // Flies the station with no input until the first block ends the run.
    void CrashIntoTheFirstBlock() { ASSERT_TRUE(UntilLogged("On Ship Crashed()", kStationFrames)); }
    std::int32_t Distance() const { return Jet().GetTotalDistanceInUnits(); }
};

TEST(StationCoins, AreTheDistanceRoundedUpToTens) {
    struct Case {
        std::int32_t units, coins;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 10}, Case{9, 10}, Case{10, 10}, Case{11, 20}, Case{125, 130},
                          Case{284, 290}, Case{2147483640, 2147483640}})
        EXPECT_EQ(LevelController::StationCoins(c.units), c.coins) << c.units;
}

TEST_F(LevelOutcome, AStationPaysItsCoinsAfterItsProgressAndTheVideoPaysThemAgain) {
    Fly(Record(3, 0, 40));
    ASSERT_TRUE(FlyStation());
    const std::int32_t d = Distance();
    const std::int32_t coins = LevelController::StationCoins(d);
    EXPECT_GT(d, 250);
    EXPECT_EQ(Text("Canvas/StationComplete/Location"), "Halden Yard") << "the station just reached";
    EXPECT_EQ(Text("Canvas/StationComplete/Distance"), std::to_string(d));
    EXPECT_EQ(Text("Canvas/StationComplete/Coins"), std::to_string(coins));
    game::PlayerData saved = Saved();
    EXPECT_EQ(saved.station, 1);
    EXPECT_EQ(saved.coins, 40 + coins);
    EXPECT_FALSE(Active("Canvas/Controls/Left")) << "controls off since the finish";

    ASSERT_TRUE(UntilInteractable("Canvas/StationComplete/Video", 60 * 5));
    Click("Canvas/StationComplete/Video");
    ASSERT_TRUE(Until([&] { return Saved().coins == 40 + 2 * coins; }, 60 * 20)) << Saved().coins;
    EXPECT_TRUE(Active("Canvas/StationComplete/Double"));
    EXPECT_FALSE(Active("Canvas/StationComplete/Video"));
    EXPECT_EQ(Text("Canvas/StationComplete/Coins"), std::to_string(coins));

    // Continue sets off from the checkpoint into the next station, with its hint.
    Click("Canvas/StationComplete/Continue");
    ASSERT_TRUE(UntilActive("Canvas/JumpHint/Start", 10));
    EXPECT_TRUE(Active("Canvas/Controls/Jump"));
    EXPECT_EQ(Text("Canvas/HUD/Location"), "L.E.M.O : Halden Yard");
    Click("Canvas/JumpHint/Start");
    EXPECT_EQ(Jet().activeState(), ActiveState::START);
    EXPECT_TRUE(log.Contains("Loading SpaceShip at station -> 0")) << "the same jet flies on";
    EXPECT_FALSE(log.Contains("Loading SpaceShip at station -> 1"));
}

// The main menu's video pays 800 coins; its button, hidden through the run, hears the
// completion panel's video as well, which must not pay them again (checked above).
TEST_F(LevelOutcome, TheMainMenusVideoPaysEightHundredCoins) {
    Start(Record(3, 0, 15));
    ASSERT_TRUE(UntilInteractable("Canvas/MainMenu/Video", 60 * 5)) << "the local video never got ready";
    Click("Canvas/MainMenu/Video");
    ASSERT_TRUE(Until([&] { return Saved().coins == 815; }, 60 * 20)) << Saved().coins;
    EXPECT_EQ(Progress().coins, 815);
    EXPECT_TRUE(Active("Canvas/MainMenu/Play"));
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);
}

TEST_F(LevelOutcome, TheMiddleStationMovesTheRecordToStation2) {
    Fly(Record(3, 1, 500));
    ASSERT_TRUE(FlyStation());
    game::PlayerData saved = Saved();
    EXPECT_EQ(saved.station, 2);
    EXPECT_EQ(saved.coins, 500 + LevelController::StationCoins(Distance()));
    EXPECT_EQ(Text("Canvas/StationComplete/Location"), "Orin Depot");
}

TEST_F(LevelOutcome, TheLastStationCompletesThePlanet) {
    Fly(Record(2, 2, 100));
    ASSERT_TRUE(FlyStation());
    ASSERT_TRUE(Active("Canvas/PlanetComplete"));
    EXPECT_EQ(Text("Canvas/PlanetComplete/Location"), "T.I.R.O");
    game::PlayerData saved = Saved();
    EXPECT_EQ(saved.planet, 1);
    EXPECT_EQ(saved.station, 0);
    EXPECT_EQ(saved.lives, 3);
    EXPECT_EQ(saved.coins, 100 + LevelController::StationCoins(Distance()));
    EXPECT_EQ(saved.jetsUnlocked, 0);

    // This planet shows its new jet before the planet selector.
    Click("Canvas/PlanetComplete/Continue");
    EXPECT_EQ(Saved().jetsUnlocked, 1);
    ASSERT_TRUE(Active("Canvas/NewJetHintDax/Start"));
    EXPECT_FALSE(game::LevelController::isRestart);
    Click("Canvas/NewJetHintDax/Start");
    EXPECT_TRUE(Active("Canvas/LoadingPanel"));
    ASSERT_TRUE(UntilLogged("Scene loaded: Levels", 60 * 5)) << "on to the planet selector";
}

// A crash or a lost jet costs the life at once and opens its panel 2 s later: the retry panel
// while lives remain, the game-over panel on the last one; a count gone negative is reported.
TEST_F(LevelOutcome, ACrashOrALostJetCostsALifeAtOnceAndOpensAPanelLater) {
    struct Case {
        const char* name;
        std::int32_t lives;
        bool lose;  // shift into empty space instead of hitting the block
        const char* panel;
        const char* text;
    };
    for (const Case& c : {Case{"crash", 2, false, "Canvas/RetryPanel", "You Crashed!"},
                          Case{"crash on the last life", 1, false, "Canvas/GameOverPanel", "You Crashed!"},
                          Case{"lost", 3, true, "Canvas/RetryPanel", "Lost In Space!"},
                          Case{"lost on the last life", 1, true, "Canvas/GameOverPanel", "Lost In Space!"}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Fly(Record(c.lives, 0));
        if (c.lose) {
            // Shifts left, lane after lane, until one finds no track beside it.
            for (int i = 0; i < 5 && !log.Contains("OnShipMissedTrack()"); ++i) {
                Frames(20);
                Tap(Key::Left);
                UntilLogged("OnShipMissedTrack()", 40);
            }
            ASSERT_TRUE(log.Contains("OnShipMissedTrack()"));
        } else {
            CrashIntoTheFirstBlock();
        }
        EXPECT_EQ(Progress().lives, c.lives - 1);
        EXPECT_EQ(Saved().lives, c.lives - 1);
        EXPECT_EQ(Text("Canvas/HUD/Lives"), std::to_string(c.lives - 1));
        EXPECT_FALSE(Active("Canvas/Controls/Left"));
        Frames(118);
        EXPECT_FALSE(Active(c.panel)) << "not before 2 s";
        ASSERT_TRUE(UntilActive(c.panel, 4));
        EXPECT_EQ(Text(std::string(c.panel) + "/Text"), c.text);
        EXPECT_FLOAT_EQ(world->time().timeScale, 0.4f);
        EXPECT_EQ(Controller().levelState, State::PLAY);
        TearDown();
    }
}

TEST_F(LevelOutcome, ANegativeLifeCountAtThePanelIsReportedAndShowsNothing) {
    expectedErrors = {"Lives Count ERROR"};
    Fly(Record(1, 0));
    Frames(60);
    Progress().lives = 0;  // edited behind the game's back
    CrashIntoTheFirstBlock();
    Frames(150);
    EXPECT_TRUE(log.Contains("Lives Count ERROR"));
    EXPECT_EQ(Find("Canvas/RetryPanel"), nullptr);
    EXPECT_EQ(Find("Canvas/GameOverPanel"), nullptr);
    EXPECT_FLOAT_EQ(world->time().timeScale, 0.4f);
    Tap(Key::Escape);
    EXPECT_TRUE(Active("Canvas/PauseMenu")) << "the pause key still works";
}

TEST_F(LevelOutcome, EscapeOverTheRetryPanelStopsTimeAndResumeRestoresIt) {
    Fly(Record(3, 0));
    CrashIntoTheFirstBlock();
    ASSERT_TRUE(UntilActive("Canvas/RetryPanel/Retry", 200));
    Tap(Key::Escape);
    EXPECT_EQ(Controller().levelState, State::PAUSE);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(Active("Canvas/PauseMenu/Resume"));
    Click("Canvas/PauseMenu/Resume");
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(Controller().levelState, State::PLAY);
    EXPECT_TRUE(Active("Canvas/RetryPanel/Retry"));
}

// Fuel or time running out stops the jet; 1.2 s later the life goes and the panel opens, unless
// the coasting jet has reached the finish meanwhile.
TEST_F(LevelOutcome, AnEmptyTankCostsALifeUnlessTheJetCoastsIntoTheStation) {
    struct Case {
        const char* name;
        float emptyAhead;  // of the finish
        bool reachesStation;
    };
    for (const Case& c :
         {Case{"far from the finish", 2000, false}, Case{"just before the finish", 15, true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Fly(Record(3, 2));
        ASSERT_TRUE(FlyUntil([&] { return FinishAhead() <= c.emptyAhead; }));
        game::FuelHandler& fuel = *Controller().hudHandler->fuelHandler;
        fuel.fuelSlider->SetValue(0.01f);
        fuel.CancelInvoke("DepleteFuel");
        fuel.InvokeRepeating("DepleteFuel", 0, 1);  // the next tick now
        ASSERT_TRUE(UntilLogged("OnFuelEmpty()", 3));
        EXPECT_EQ(Jet().activeState(), ActiveState::STOP);
        EXPECT_EQ(Saved().lives, 3) << "not yet";
        Frames(70);
        EXPECT_FALSE(log.Contains("ShowFuelEmptyPanel()"));
        ASSERT_TRUE(UntilLogged("ShowFuelEmptyPanel()", 5));
        if (c.reachesStation) {
            EXPECT_FALSE(log.Contains("DeductLife()"));
            EXPECT_EQ(Saved().lives, 3);
            EXPECT_EQ(Find("Canvas/RetryPanel"), nullptr);
            ASSERT_TRUE(UntilActive("Canvas/PlanetComplete", 60 * 5)) << "it arrives all the same";
        } else {
            EXPECT_EQ(Saved().lives, 2);
            ASSERT_TRUE(UntilActive("Canvas/RetryPanel", 2));
            EXPECT_EQ(Text("Canvas/RetryPanel/Text"), "Fuel Empty!");
        }
        TearDown();
    }
}

// A countdown station whose time runs out: the jet brakes, and 1.2 s later the life goes and the
// retry panel says so.
TEST_F(LevelOutcome, TheCountdownRunningOutCostsALifeAfterItsDelay) {
    Start(Record(3, 0), [&] {
        Level().hudStates[0] = game::HUDState::FUEL_BOOST_TIMER;
        Level().timerSeconds[0] = 3;
    });
    Click("Canvas/MainMenu/Play");
    ASSERT_TRUE(UntilActive("Canvas/TimeHint/Start", 60 * 20));
    EXPECT_EQ(Text("Canvas/TimeHint/Seconds"), "3");
    Click("Canvas/TimeHint/Start");
    ASSERT_TRUE(Until([&] { return Jet().activeState() == ActiveState::STOP; }, 60 * 5));
    EXPECT_FALSE(Active("Canvas/Controls/Left"));
    EXPECT_EQ(Saved().lives, 3);
    Frames(70);
    EXPECT_EQ(Find("Canvas/RetryPanel"), nullptr);
    ASSERT_TRUE(UntilActive("Canvas/RetryPanel", 5));
    EXPECT_EQ(Text("Canvas/RetryPanel/Text"), "Timed Out!");
    EXPECT_EQ(Saved().lives, 2);
}

// The game-over panel: retry for coins when there are enough, after a video, a restart of the
// planet after its confirmation, or quit; each reloads the planet as the record now says.
TEST_F(LevelOutcome, EveryWayOutOfTheGameOverPanel) {
    struct Case {
        const char* name;
        std::int32_t coins;
        std::vector<std::string> clicks;
        bool reloads;
        State after;
        game::PlayerData saved;  // lives, planet, unlocked, station, coins, jet, owned, jetsUnlocked
    };
    const Case cases[] = {
        {"retry for 400 coins with 400", 400, {"RetryCoins"}, true, State::PLAY, {1, 0, 1, 1, 0, 0, 0, 0}},
        {"retry for coins with 399", 399, {"RetryCoins"}, false, State::PLAY, {0, 0, 1, 1, 399, 0, 0, 0}},
        {"retry after a video", 10, {"Video"}, true, State::PLAY, {1, 0, 1, 1, 10, 0, 0, 0}},
        {"restart the planet",
         10,
         {"Restart", "ResetConfirmation/Confirm"},
         true,
         State::PLAY,
         {3, 0, 1, 0, 10, 0, 0, 0}},
        {"quit", 10, {"Quit"}, true, State::MAIN_MENU, {3, 0, 1, 0, 10, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Fly(Record(1, 1, c.coins));
        ASSERT_TRUE(UntilLogged("On Ship Crashed()", kStationFrames));
        ASSERT_TRUE(UntilActive("Canvas/GameOverPanel", 200));
        EXPECT_EQ(Text("Canvas/GameOverPanel/Coins"), "400");
        log.Clear();
        for (const std::string& button : c.clicks) {
            ASSERT_TRUE(UntilInteractable("Canvas/GameOverPanel/" + button, 60 * 5)) << button;
            Click("Canvas/GameOverPanel/" + button);
        }
        if (c.reloads) {
            ASSERT_TRUE(UntilLogged("Scene loaded: Planet_1", 60 * 10));
            Frame();
            EXPECT_EQ(Controller().levelState, c.after);
            EXPECT_EQ(game::LevelController::isRestart, c.after == State::PLAY);
            EXPECT_EQ(Find("Canvas/MainMenu") != nullptr, c.after == State::MAIN_MENU);
            const std::int32_t station = c.saved.station;
            EXPECT_TRUE(log.Contains("Loading SpaceShip at station -> " + std::to_string(station)));
        } else {
            Frame();
            EXPECT_TRUE(Active("Canvas/GameOverPanel/NoCoins")) << "a notice instead";
            EXPECT_FALSE(log.Contains("Scene loaded: Planet_1"));
        }
        EXPECT_EQ(Saved(), c.saved);
        TearDown();
    }
}

TEST_F(LevelOutcome, RetryAtStation2StartsThereWithoutTheMenu) {
    Fly(Record(2, 2));
    CrashIntoTheFirstBlock();
    ASSERT_TRUE(UntilActive("Canvas/RetryPanel/Retry", 200));
    Click("Canvas/RetryPanel/Retry");
    Frame();
    EXPECT_TRUE(game::LevelController::isRestart);
    EXPECT_EQ(Controller().levelState, State::PLAY);
    EXPECT_EQ(Find("Canvas/MainMenu"), nullptr);
    EXPECT_TRUE(engine::ApproxEqual(Jet().object().position(), Level().GetCheckPoint(2)->position()));
    EXPECT_EQ(Camera().maxCameraSpeed(), Camera().cameraSpeedRetry);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(Saved().lives, 1);
    StartFromHint();
    EXPECT_EQ(Jet().activeState(), ActiveState::START);
}

}  // namespace
}  // namespace test
