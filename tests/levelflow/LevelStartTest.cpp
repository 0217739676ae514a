// Planet_1 from its start: the refill at no lives, the main menu or a retried start, the camera's
// approach, darkness, hints, the recommendation label, the exit question, pause and quit, and
// the pause that a lost focus brings.

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/AppFocus.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/level/HUDState.h"
#include "tests/levelflow/PlanetFlight.h"

namespace test {
namespace {

using engine::Key;
using game::ActiveState;
using game::HUDState;

// Each test sets up a save record, calls Start to bring Planet_1 up from it, then drives buttons
// and keys and checks the controller, camera, jet, canvas and save file. Tests that loop over
// cases call SetUp and TearDown themselves around each case, on top of the calls gtest makes
// around the body, so both must bear being run twice in a row. State that has to differ from the
// shipped planet goes in through Start's callback or is set before Start, as the first checks
// follow right after it.
class LevelStart : public PlanetFlight {
protected:
    engine::Vec3 CheckPoint(std::int32_t station) const { return Level().GetCheckPoint(station)->position(); }
    // Where an approach that does not come from the menu starts, for the jet as it is now.
    engine::Vec3 BehindTheJet() const {
        // The offset is turned by the jet's rotation, so it is in the jet's own axes. The result
        // follows the jet, so compare it before the jet has moved.
        return Jet().object().position() + Jet().object().rotation() * Camera().startOffset;
    }
    // True only when all three hold: sun off, fog off and no reflections. A false result therefore
    // means that at least one is still in its lit state, not that none has changed. The sun must
    // be findable while inactive, since it is looked up on each call.
    bool Dark() const {
        return !Find("Sun")->activeSelf() && !engine::RenderSettings::Of(*world).fog &&
               engine::RenderSettings::Of(*world).reflectionIntensity == 0;
    }
};

// The refill sets lives to 3 and the station to 0 but keeps the coins: a record of 0 lives,
// station 2 and 75 coins is saved as 3, 0 and 75. The count of -2 shows that the rule covers
// negative counts as well as zero.
TEST_F(LevelStart, NoLivesLeftRefillsThePlanetBeforeAnythingIsBuilt) {
    for (std::int32_t lives : {0, -2}) {
        SCOPED_TRACE(lives);
        SetUp();
        Start(Record(lives, 2, 75));
        game::PlayerData saved = Saved();
        EXPECT_EQ(saved.lives, 3);
        EXPECT_EQ(saved.station, 0);
        EXPECT_EQ(saved.coins, 75);
        EXPECT_TRUE(log.Contains("Loading SpaceShip at station -> 0"));
        // This pins the order: had the jet been built before the refill, the log would also hold a
        // load at the record's old station 2.
        EXPECT_FALSE(log.Contains("Loading SpaceShip at station -> 2"));
        EXPECT_TRUE(engine::ApproxEqual(Jet().object().position(), CheckPoint(0)));
        EXPECT_EQ(Controller().levelState, State::MAIN_MENU);
        TearDown();
    }
}

TEST_F(LevelStart, ARetriedStartSkipsTheMenuAndTheCameraStartsBehindTheJet) {
    for (std::int32_t station : {0, 2}) {
        SCOPED_TRACE(station);
        SetUp();
        // The flag is static, not part of the record, so it has to be set before Start for the
        // level to come up as a retry.
        game::LevelController::isRestart = true;
        Start(Record(2, station));
        EXPECT_EQ(Controller().levelState, State::PLAY);
        EXPECT_EQ(Find("Canvas/MainMenu"), nullptr);
        EXPECT_TRUE(engine::ApproxEqual(Jet().object().position(), CheckPoint(station)));
        EXPECT_FALSE(Controller().menuShipObj) << "Play destroys the menu jet";
        // The first approach stands still on its first frame: the camera is where it began.
        EXPECT_TRUE(engine::ApproxEqual(Camera().object().position(), BehindTheJet()));
        EXPECT_EQ(Camera().maxCameraSpeed(), Camera().cameraSpeedRetry);
        StartFromHint();
        EXPECT_EQ(Jet().activeState(), ActiveState::START);
        TearDown();
    }
}

// Only this approach starts at the menu spot and uses the menu speed; a retry starts behind the
// jet at the retry speed, even at station 0.
TEST_F(LevelStart, PlayAtStation0SweepsTheCameraInFromTheMenuSpot) {
    Start(Record(3, 0));
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);
    EXPECT_TRUE(engine::ApproxEqual(Camera().object().position(), Camera().mainMenuPosition));
    ASSERT_TRUE(Controller().menuShipObj);
    EXPECT_TRUE(Controller().menuShipObj->IsDescendantOf(Find("Menu Jet")));
    // The menu jet carries the same Spaceship component as the jet that flies, but it is disabled
    // while on show.
    EXPECT_FALSE(Controller().menuShipObj->GetComponent<game::Spaceship>()->enabled());
    EXPECT_FALSE(Active("Canvas/Controls/Left")) << "controls come with the camera's arrival";

    Click("Canvas/MainMenu/Play");
    EXPECT_EQ(Controller().levelState, State::PLAY);
    EXPECT_FALSE(Controller().menuShipObj);
    EXPECT_EQ(Camera().maxCameraSpeed(), Camera().cameraSpeedMenu);
    // The camera has not moved right after the click, and has moved 30 frames later; together the
    // two checks tell a sweep from a jump.
    EXPECT_TRUE(engine::ApproxEqual(Camera().object().position(), Camera().mainMenuPosition));
    Frames(30);
    EXPECT_FALSE(engine::ApproxEqual(Camera().object().position(), Camera().mainMenuPosition))
        << "on its way";

    // On arrival the station's controls show and its hint waits for the player.
    ASSERT_TRUE(UntilActive("Canvas/ArrowsHint/Start", 60 * 20));
    EXPECT_TRUE(Active("Canvas/Controls/Left"));
    EXPECT_TRUE(Active("Canvas/Controls/Right"));
    EXPECT_FALSE(Active("Canvas/Controls/Jump"));
    EXPECT_EQ(Jet().activeState(), ActiveState::IDLE);
    // A further second at 60 frames a second shows that it is the hint, not a delay, that holds
    // the jet.
    Frames(60);
    EXPECT_EQ(Jet().activeState(), ActiveState::IDLE);
    Click("Canvas/ArrowsHint/Start");
    EXPECT_EQ(Jet().activeState(), ActiveState::START);
    EXPECT_TRUE(log.Contains("Start Ship()"));
    EXPECT_FALSE(Active("Canvas/ArrowsHint"));
}

// A dark planet continued at a later station is dark from Play on, before the camera moves; at
// station 0 darkness waits for a dark area.
TEST_F(LevelStart, DarknessComesWithPlayPastStation0OfADarkPlanet) {
    struct Case {
        bool darkPlanet;
        std::int32_t station;
        bool darkAtPlay;
    };
    for (const Case& c : {Case{true, 2, true}, Case{true, 0, false}, Case{false, 2, false}}) {
        SCOPED_TRACE(std::to_string(c.darkPlanet) + " at station " + std::to_string(c.station));
        SetUp();
        Start(Record(3, c.station), [&] { Level().isDarkLevel = c.darkPlanet; });
        ASSERT_TRUE(Jet().headlights);
        // The headlights follow the planet, not the station: in the case of a dark planet at
        // station 0 they are on although Dark() stays false after Play.
        EXPECT_EQ(Jet().headlights->activeSelf(), c.darkPlanet);
        EXPECT_EQ(Controller().menuShipObj->GetComponent<game::Spaceship>()->headlights->activeSelf(),
                  c.darkPlanet);
        // In the menu the scene is still lit in every case, including the one that turns dark on
        // Play.
        EXPECT_FALSE(Dark());

        Click("Canvas/MainMenu/Play");
        EXPECT_EQ(Dark(), c.darkAtPlay);
        if (c.darkAtPlay) {
            auto* cam = Camera().object().GetComponent<engine::Camera>();
            EXPECT_EQ(cam->backgroundColour, game::CameraScript::kDarkBackground);
            EXPECT_EQ(cam->farClipPlane, 600);
        }
        // The start of the approach depends on the station alone. Station 0 sweeps in from the
        // menu spot; station 2 starts behind the jet even though Play was clicked in the menu.
        const engine::Vec3 from = c.station == 0 ? Camera().mainMenuPosition : BehindTheJet();
        EXPECT_TRUE(engine::ApproxEqual(Camera().object().position(), from));
        TearDown();
    }
}

// The hint before a station: the station's own panel, the time hint for countdown stations
// whatever the station's entry says, or none, when the jet sets off as the camera arrives.
TEST_F(LevelStart, TheHintOrTheCamerasArrivalStartsTheStation) {
    struct Case {
        const char* name;
        HUDState layout;
        const char* hint;   // the station's hintPanels entry
        const char* shown;  // the panel that comes up, or null
    };
    for (const Case& c :
         {Case{"countdown without a hint", HUDState::FUEL_BOOST_TIMER, "", "Canvas/TimeHint"},
          Case{"countdown with a hint", HUDState::FUEL_BOOST_TIMER, "ArrowsHint", "Canvas/TimeHint"},
          Case{"arrows without a hint", HUDState::ARROWS, "", nullptr},
          Case{"arrows with its hint", HUDState::ARROWS, "ArrowsHint", "Canvas/ArrowsHint"}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(Record(3, 0), [&] {
            Level().hudStates[0] = c.layout;
            // The entry names a panel template, and an empty name means no hint. With a countdown
            // layout the name is overruled: "ArrowsHint" still brings up the time hint.
            Level().hintPanels[0] = engine::TemplateRef{c.hint};
            Level().timerSeconds[0] = 45;
        });
        Click("Canvas/MainMenu/Play");
        bool ready = false;
        // CRASH is a placeholder that matches neither START nor IDLE, so a probe that never ran
        // could not satisfy the checks below.
        ActiveState atReady = ActiveState::CRASH;
        // The state is sampled inside the event because a look after the frame could not tell
        // whether the jet started with the camera's arrival or later. The START case relies on the
        // game having started the jet by the time the probe is called. The lambda holds references
        // to locals of this loop pass, hence the Unsubscribe once it has fired.
        Camera().onCameraReady.Subscribe(this, "probe", [&] {
            ready = true;
            atReady = Jet().activeState();
        });
        ASSERT_TRUE(Until([&] { return ready; }, 60 * 20));
        Camera().onCameraReady.Unsubscribe(this, "probe");
        if (!c.shown) {
            EXPECT_EQ(atReady, ActiveState::START) << "the jet starts in the frame the camera arrives";
        } else {
            EXPECT_EQ(atReady, ActiveState::IDLE);
            EXPECT_TRUE(Active(c.shown));
            // The arrows hint must exist exactly when it is the panel expected, so a countdown
            // station that names it may not build it beside the time hint.
            EXPECT_EQ(Find("Canvas/ArrowsHint") != nullptr, std::string(c.shown) == "Canvas/ArrowsHint");
            if (std::string(c.shown) == "Canvas/TimeHint") {
                EXPECT_EQ(Text("Canvas/TimeHint/Seconds"), "45");
            }
            Frames(120);
            EXPECT_EQ(Jet().activeState(), ActiveState::IDLE) << "waiting for the start button";
            Click(std::string(c.shown) + "/Start");
            EXPECT_EQ(Jet().activeState(), ActiveState::START);
        }
        TearDown();
    }
}

TEST_F(LevelStart, TheMenuJetRecommendsABetterJet) {
    struct Case {
        std::int32_t jet;
        const char* label;  // null: no label
    };
    // With jet 2 recommended, jet 1 gets the label, while jet 2 itself and the higher jet 3 get
    // none.
    for (const Case& c : {Case{1, "Recommended Jet : Siltra"}, Case{2, nullptr}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.jet);
        SetUp();
        Start(Record(3, 0, 0, c.jet), [&] { Level().jetRecommended = 2; });
        game::LevelController& lc = Controller();
        if (c.label) {
            ASSERT_TRUE(lc.recommendedJet);
            EXPECT_EQ(lc.recommendedJet->text, c.label);
            // The label hangs under "Menu Jet" like the ship on show, yet it must outlive that
            // ship, so it cannot be a child of the ship object that Play destroys.
            EXPECT_TRUE(lc.recommendedJet->object().IsDescendantOf(Find("Menu Jet")));
            Click("Canvas/MainMenu/Play");
            Frame();
            EXPECT_TRUE(lc.recommendedJet) << "the label stays when the menu jet goes";
        } else {
            EXPECT_FALSE(lc.recommendedJet);
        }
        TearDown();
    }
}

TEST_F(LevelStart, EscapeInTheMainMenuAsksAboutLeavingAndNoComesBack) {
    Start(Record(3, 0));
    Tap(Key::Escape);
    EXPECT_EQ(Controller().levelState, State::EXIT_MENU);
    EXPECT_TRUE(Active("Canvas/ExitMenu"));
    EXPECT_FALSE(Active("Canvas/MainMenu"));
    Tap(Key::Escape);
    EXPECT_EQ(Controller().levelState, State::EXIT_MENU);
    // Find yields one object and could not reveal a duplicate, so the canvas's children are
    // counted by name.
    int exitPanels = 0;
    for (std::size_t i = 0; i < Find("Canvas")->childCount(); ++i)
        exitPanels += Find("Canvas")->child(i)->name() == "ExitMenu";
    EXPECT_EQ(exitPanels, 1) << "a second Escape only clicks";

    Click("Canvas/ExitMenu/No");
    Frame();
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);
    EXPECT_TRUE(Active("Canvas/MainMenu/Play"));
    EXPECT_EQ(Find("Canvas/ExitMenu"), nullptr);

    // Asking again after No also proves that the first round left the menu able to open the
    // question a second time.
    Tap(Key::Escape);
    Click("Canvas/ExitMenu/Yes");
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(LevelStart, TheMainMenuLeadsToSettingsAndBackAndToTheOtherScenes) {
    Start(Record(3, 0));
    Click("Canvas/MainMenu/Settings");
    ASSERT_TRUE(UntilActive("Canvas/SettingsMenu/Back", 5));
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);
    Click("Canvas/SettingsMenu/Back");
    Frame();
    EXPECT_TRUE(Active("Canvas/MainMenu/Play"));
    EXPECT_EQ(Find("Canvas/SettingsMenu"), nullptr);
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);

    for (const char* button : {"Planets", "Jets"}) {
        SCOPED_TRACE(button);
        // Each button leaves the planet's scene, so each needs a fresh start. "Planets" leads to
        // the scene named "Levels", "Jets" to the one named "Jets".
        SetUp();
        Start(Record(3, 1));
        Click(std::string("Canvas/MainMenu/") + button);
        EXPECT_TRUE(Active("Canvas/LoadingPanel"));
        ASSERT_TRUE(UntilLogged(
            std::string("Scene loaded: ") + (button == std::string("Jets") ? "Jets" : "Levels"), 60 * 5));
        TearDown();
    }
}

TEST_F(LevelStart, PauseStopsTimeAndQuitReloadsThePlanetAsSaved) {
    Start(Record(2, 1, 120));
    PlayFromMenu();
    Frames(120);
    Tap(Key::Escape);
    // Z is read after the key press, since the jet may still move while the key is handled. From
    // here on time is stopped, so the later comparison can be exact.
    const float z = Z();
    EXPECT_EQ(Controller().levelState, State::PAUSE);
    EXPECT_EQ(world->time().timeScale, 0);
    Frames(60);
    EXPECT_EQ(Z(), z) << "a paused jet stands still";
    // The pause key does not toggle: a second press leaves the game paused, and only the panel's
    // buttons lead out.
    Tap(Key::Escape);
    EXPECT_EQ(Controller().levelState, State::PAUSE);

    Click("Canvas/PauseMenu/Quit");
    Frame();
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);
    // Quit and retry both reload the planet; this flag is what separates them, and false brings
    // back the main menu. Quitting costs nothing: lives, station and coins below equal the
    // starting record.
    EXPECT_FALSE(game::LevelController::isRestart);
    EXPECT_TRUE(Active("Canvas/MainMenu/Play"));
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_TRUE(engine::ApproxEqual(Jet().object().position(), CheckPoint(1)));
    game::PlayerData saved = Saved();
    EXPECT_EQ(saved.lives, 2);
    EXPECT_EQ(saved.station, 1);
    EXPECT_EQ(saved.coins, 120);
}

TEST_F(LevelStart, ResumeGoesOnWhereThePauseStopped) {
    Start(Record(3, 0));
    PlayFromMenu();
    Frames(200);
    Tap(Key::Escape);
    const float z = Z();
    Click("Canvas/PauseMenu/Resume");
    EXPECT_EQ(Controller().levelState, State::PLAY);
    EXPECT_EQ(world->time().timeScale, 1);
    EXPECT_EQ(Find("Canvas/PauseMenu"), nullptr);
    // Running again needs both the PLAY state and a time scale of 1; the growing Z shows that the
    // jet really moves and was not just relabelled.
    Frames(10);
    EXPECT_GT(Z(), z);
}

// Losing the focus pauses a station in flight as the pause key would, and only then; it never
// resumes by itself, and the sound is quiet while the focus is away.
TEST_F(LevelStart, LosingTheFocusInFlightPauses) {
    struct Case {
        const char* name;
        // The fixture is passed in, so the lambdas need no capture. Inside a test, which is a
        // class derived from LevelStart, C++ refuses protected members through a LevelStart
        // reference, so the methods called here must be public.
        std::function<void(LevelStart&)> reach;
        bool pauses;
    };
    const Case cases[] = {
        {"in flight",
         [](LevelStart& t) {
             t.PlayFromMenu();
             t.Frames(120);
         },
         true},
        {"while the camera flies in",
         [](LevelStart& t) {
             // The jet is not flying yet, but the station has begun, so this counts as in flight.
             // Ten frames fall well within the approach, which is still under way after 30 in the
             // sweep test.
             t.Click("Canvas/MainMenu/Play");
             t.Frames(10);
         },
         true},
        {"in the main menu", [](LevelStart&) {}, false},
        {"with the hint up",
         [](LevelStart& t) {
             t.Click("Canvas/MainMenu/Play");
             ASSERT_TRUE(t.UntilActive("Canvas/ArrowsHint", 60 * 20));
         },
         false},
        {"paused already",
         [](LevelStart& t) {
             t.PlayFromMenu();
             t.Tap(Key::Escape);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Start(Record(3, 0));
        c.reach(*this);
        // Taken after reach, so for the case that is paused already it is PAUSE, and the check
        // below means that nothing changed.
        const State before = Controller().levelState;
        engine::AppFocus::Of(*world).SetFocused(false);
        Frame();
        EXPECT_TRUE(world->GetSubsystem<engine::AudioSystem>().mixer().muted());
        if (c.pauses) {
            EXPECT_EQ(Controller().levelState, State::PAUSE);
            EXPECT_EQ(world->time().timeScale, 0);
            EXPECT_TRUE(Active("Canvas/PauseMenu/Resume"));
        } else {
            EXPECT_EQ(Controller().levelState, before);
            // The state alone could not show a second pause panel opened over the first. The count
            // may be 1 for the case paused already and is 0 where no pause was opened.
            int pausePanels = 0;
            for (std::size_t i = 0; i < Find("Canvas")->childCount(); ++i)
                pausePanels += Find("Canvas")->child(i)->name() == "PauseMenu";
            EXPECT_LE(pausePanels, 1);
        }
        engine::AppFocus::Of(*world).SetFocused(true);
        Frames(30);
        // Sound returns with the focus even when the game stays paused: muting follows the focus,
        // not the pause.
        EXPECT_FALSE(world->GetSubsystem<engine::AudioSystem>().mixer().muted());
        if (c.pauses) {
            EXPECT_EQ(Controller().levelState, State::PAUSE) << "no resume without the player";
        }
        TearDown();
    }
}

}  // namespace
}  // namespace test
