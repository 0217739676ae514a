// The "PanelsDemo" scene flown headless from a script: each demo button opens its panel, and the
// panel's buttons reach the demo's logging callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/PointerAction.h"
#include "tests/game_ui/PanelWorld.h"

namespace {

// Loads the demo scene, plays timed text scripts against it and judges the outcome by the log. Fly
// parses a script and, frame by frame, applies its actions before advancing the world, stopping at
// the first error. Said then picks the demo's own lines out of the captured log in the order they
// were written, so the tests check the sequence of callbacks and sounds as well as their presence.
class PanelsDemo : public test::PanelWorld {
protected:
    PanelsDemo() {
        test::RegisterStandInArt();
        world.LoadSceneNow("PanelsDemo");
    }
    // Runs the script to its end; false at a script error or a wait still open.
    bool Fly(const std::string& text, long frames) {
        engine::InputScript script;
        engine::DriveInterface(script);
        std::string error;
        EXPECT_TRUE(script.Parse(text, &error)) << error;
        long f = 0;
        for (; f < frames; ++f) {
            if (!script.Apply(world, f, &error)) break;
            world.Frame(kDt);
        }
        EXPECT_TRUE(error.empty()) << error;
        EXPECT_TRUE(script.Finish(world, f, &error)) << error;
        return error.empty();
    }
    std::vector<std::string> Said() const {
        std::vector<std::string> out;
        for (const auto& t : log.texts())
            if (t.rfind("Demo: ", 0) == 0) out.push_back(t.substr(6));
        return out;
    }
};

TEST_F(PanelsDemo, EveryDemoButtonOpensItsPanelByItsInterfacePath) {
    struct Case {
        const char* demoButton;
        const char* panelButton;
    } cases[] = {
        {"MainMenu", "Canvas/MainMenu/Play"},
        {"Settings", "Canvas/SettingsMenu/Back"},
        {"Pause", "Canvas/PauseMenu/Resume"},
        {"Exit", "Canvas/ExitMenu/No"},
        {"Hint", "Canvas/JumpHint/Start"},
        {"TimeHint", "Canvas/TimeHint/Start"},
        {"StationComplete", "Canvas/StationComplete/Continue"},
        {"PlanetComplete", "Canvas/PlanetComplete/Continue"},
        {"Retry", "Canvas/RetryPanel/Retry"},
        {"GameOver", "Canvas/GameOverPanel/Quit"},
    };
    std::string script;
    // For Pause this gives a click on Canvas/Demo/Pause, a wait for Canvas/PauseMenu/Resume, then
    // a click on it a frame later, so no case relies on how many frames a panel takes to open.
    for (const Case& c : cases)
        script += std::string("+1 click Canvas/Demo/") + c.demoButton + "\nawait " + c.panelButton +
                  "\n+1 click " + c.panelButton + "\n";
    ASSERT_TRUE(Fly(script, 200));
    EXPECT_EQ(Said(), (std::vector<std::string>{
                          "positive sound", "InitLevel", "ShowSettingsMenu", "positive sound", "ShowMainMenu",
                          "positive sound", "Resume", "positive sound", "ShowMainMenu", "OnHintDone",
                          "OnHintDone", "positive sound", "Continue", "positive sound",
                          "OnLevelCompleteContinue", "positive sound", "Retry", "negative sound", "Quit"}));
}

TEST_F(PanelsDemo, TheMenusVideoShowsTheOfferForFiveSecondsThenPays) {
    // Ready 1.5 s after the service starts; the offer runs 5 s of real time.
    ASSERT_TRUE(Fly("1 click Canvas/Demo/MainMenu\n100 click Canvas/MainMenu/Video\n", 101));
    // Fly ran frames 0 to 100, so the click at 100 fell in its last pass, about 1.67 s in and past
    // the 1.5 s the service needs.
    Frames(1);
    ASSERT_TRUE(Active("VideoOffer/Skip"));
    long shown = 1;
    while (Exists("VideoOffer") && shown < 400) {
        world.Frame(kDt);
        ++shown;
    }
    // Five seconds at 60 frames a second make 300 frames; the cap of 400 ends the loop if the
    // offer stays open.
    EXPECT_NEAR(shown, 300, 2);
    Frames(1);
    EXPECT_EQ(Said(), (std::vector<std::string>{"AddEightHundredCoins"})) << "and no click sound";
}

}  // namespace
