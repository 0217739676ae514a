// The dialog panels from their templates: each button runs its callbacks in order and the panel
// closes or stays; the no-coins notice and the reset confirmation; a completion panel after its
// video; the time hint's seconds; a double tap; a panel used before it was activated.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ui/ExitHandler.h"
#include "game/ui/GameOverHandler.h"
#include "game/ui/HintHandler.h"
#include "game/ui/LevelCompleteHandler.h"
#include "game/ui/PauseHandler.h"
#include "game/ui/RetryHandler.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/SubLevelCompleteHandler.h"
#include "game/ui/TimeHintHandler.h"
#include "tests/game_ui/PanelWorld.h"

namespace {

using Journal = std::vector<std::string>;

// Opens one panel at a time with callbacks that only write their names to the journal, so a test
// reads which callbacks ran, and in what order, by taking the journal after its clicks.
class DialogPanels : public test::PanelWorld {
protected:
    // Opens the panel of that template as the level controller would.
    void OpenPanel(const std::string& name, bool enoughCoins = true) {
        // The name picks both the template and the handler type whose Activate fits it. A name
        // that matches none of these opens nothing and only runs a frame, so a new panel needs its
        // own line here.
        if (name == "JumpHint") Open<game::HintHandler>(name).Activate(Note("start"));
        if (name == "TimeHint") Open<game::TimeHintHandler>(name).Activate(Note("start"), 45);
        if (name == "StationComplete")
            Open<game::SubLevelCompleteHandler>(name).Activate("Orbital Dock", "125", 130, Note("adFinish"),
                                                               Note("continue"), Note("sound"));
        if (name == "PlanetComplete")
            Open<game::LevelCompleteHandler>(name).Activate("Tessaly", "840", 850, Note("adFinish"),
                                                            Note("continue"), Note("sound"));
        if (name == "RetryPanel")
            Open<game::RetryHandler>(name).Activate("You Crashed!", Note("retry"), Note("quit"),
                                                    Note("sound"));
        if (name == "GameOverPanel")
            Open<game::GameOverHandler>(name).Activate("Lost In Space!", 400, Note("retryCoins"),
                                                       Note("retryAd"), Note("restart"), Note("quit"),
                                                       enoughCoins, Note("sound"));
        if (name == "PauseMenu") Open<game::PauseHandler>(name).Activate(Note("resume"), Note("quit"));
        if (name == "ExitMenu")
            Open<game::ExitHandler>(name).Activate(Note("yes"), Note("no"), Note("sound"));
        Frames(1);
    }
    // The video button's service reporting a video watched to the end.
    void VideoFinished(const std::string& button) {
        // The result is handed straight to the button, so no video has to play. ASSERT_NE leaves
        // only this helper when the component is missing; the calling test goes on.
        auto* ad = world.FindPath(button)->GetComponent<game::RewardedAdButton>();
        ASSERT_NE(ad, nullptr) << button;
        ad->OnAdFinish("rewardedVideo", engine::ShowResult::Finished);
        Frames(1);
    }
};

// Each row opens a fresh panel, makes its clicks in order and then compares everything the journal
// gathered. Restart alone gives an empty journal and a panel that stays, since it only asks for
// confirmation; Restart followed by Confirm gives the single entry "restart" and closes the panel.
TEST_F(DialogPanels, EachButtonRunsItsCallbacksInOrderThenClosesOrStays) {
    struct Case {
        std::string panel;
        std::vector<std::string> clicks;  // under Canvas/<panel>/
        Journal journal;
        bool stays;
    } cases[] = {
        {"JumpHint", {"Start"}, {"start"}, false},
        {"TimeHint", {"Start"}, {"start"}, false},
        {"StationComplete", {"Continue"}, {"sound", "continue"}, false},
        {"PlanetComplete", {"Continue"}, {"sound", "continue"}, false},
        {"RetryPanel", {"Retry"}, {"sound", "retry"}, false},
        {"RetryPanel", {"Quit"}, {"quit"}, false},
        {"GameOverPanel", {"RetryCoins"}, {"sound", "retryCoins"}, false},
        {"GameOverPanel", {"Restart"}, {}, true},
        {"GameOverPanel", {"Restart", "ResetConfirmation/Confirm"}, {"restart"}, false},
        {"GameOverPanel", {"Quit"}, {"quit"}, false},
        {"PauseMenu", {"Resume"}, {"resume"}, false},
        {"PauseMenu", {"Quit"}, {"quit"}, false},
        {"ExitMenu", {"Yes"}, {"sound", "yes"}, true},
        {"ExitMenu", {"No"}, {"sound", "no"}, false},
    };
    for (const Case& c : cases) {
        // The last click names the row, so the list of clicks must not be empty.
        SCOPED_TRACE(c.panel + " " + c.clicks.back());
        OpenPanel(c.panel);
        for (const std::string& b : c.clicks) Click("Canvas/" + c.panel + "/" + b);
        EXPECT_EQ(Take(), c.journal);
        EXPECT_EQ(Exists("Canvas/" + c.panel), c.stays);
        // A panel that stayed must go before the next row: after the row with Restart alone, the
        // next one opens another GameOverPanel under the same path and would otherwise find two.
        if (engine::Object* left = world.FindPath("Canvas/" + c.panel)) world.Destroy(left);
        Frames(1);
    }
}

TEST_F(DialogPanels, RetryForCoinsWithoutEnoughPutsANoticeOverThePanelEachPress) {
    OpenPanel("GameOverPanel", false);
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/Coins"), "400");
    EXPECT_FALSE(Active("Canvas/GameOverPanel/NoCoins"));
    Click("Canvas/GameOverPanel/RetryCoins");
    // The button is named by its path, so this press gets through although the first notice
    // already lies over it. That is how two notices come to be stacked.
    Click("Canvas/GameOverPanel/RetryCoins");
    EXPECT_EQ(Take(), (Journal{"sound", "sound"})) << "the click each time, and no retry";
    EXPECT_EQ(ChildrenNamed("Canvas/GameOverPanel", "NoCoins"), 2);
    EXPECT_TRUE(Active("Canvas/GameOverPanel"));
    // The notice lies over the panel: a finger on the panel's buttons no longer reaches them.
    auto& ui = world.GetSubsystem<engine::UiSystem>();
    for (const char* button : {"RetryCoins", "Video", "Restart", "Quit"}) {
        auto r = world.FindPath(std::string("Canvas/GameOverPanel/") + button)
                     ->GetComponent<engine::UIRect>()
                     ->ScreenRect();
        // Probes the centre of each button's screen rectangle. Null means that the button is
        // covered and that no control of a notice happens to lie at that point either.
        EXPECT_EQ(ui.HitTest({r.x + r.width / 2, r.y + r.height / 2}), nullptr) << button;
    }
    auto close =
        world.FindPath("Canvas/GameOverPanel/NoCoins/Close")->GetComponent<engine::UIRect>()->ScreenRect();
    engine::Object* top = ui.HitTest({close.x + close.width / 2, close.y + close.height / 2});
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->path(), "Canvas/GameOverPanel/NoCoins/Close") << "the newest notice's, on top";

    // Both notices share this path, and each click removes one of them: the count goes from 2 to 1
    // to 0.
    Click("Canvas/GameOverPanel/NoCoins/Close");
    EXPECT_EQ(ChildrenNamed("Canvas/GameOverPanel", "NoCoins"), 1);
    Click("Canvas/GameOverPanel/NoCoins/Close");
    EXPECT_EQ(ChildrenNamed("Canvas/GameOverPanel", "NoCoins"), 0);
    // Closing a notice plays no sound and runs no callback of the panel.
    EXPECT_TRUE(Take().empty());
}

// Cancel hides only the confirmation, and Restart can bring it up again. The journal is taken
// once, after all four clicks, so its single entry also proves that Restart, Cancel and the second
// Restart wrote nothing.
TEST_F(DialogPanels, TheResetConfirmationCanBeCancelled) {
    OpenPanel("GameOverPanel");
    Click("Canvas/GameOverPanel/Restart");
    EXPECT_TRUE(Active("Canvas/GameOverPanel/ResetConfirmation"));
    Click("Canvas/GameOverPanel/ResetConfirmation/Cancel");
    EXPECT_FALSE(Active("Canvas/GameOverPanel/ResetConfirmation"));
    EXPECT_TRUE(Active("Canvas/GameOverPanel"));
    Click("Canvas/GameOverPanel/Restart");
    Click("Canvas/GameOverPanel/ResetConfirmation/Confirm");
    EXPECT_EQ(Take(), Journal{"restart"}) << "restart plays no sound; only the confirmation restarts";
}

TEST_F(DialogPanels, ACompletionPanelAfterItsVideoShowsTheDoubleAndStillContinues) {
    for (std::string panel : {"StationComplete", "PlanetComplete"}) {
        SCOPED_TRACE(panel);
        OpenPanel(panel);
        std::string root = "Canvas/" + panel;
        // Read before the video, to compare with the label after the reward.
        std::string coins = TextAt(root + "/Coins");
        EXPECT_TRUE(Active(root + "/Video"));
        EXPECT_FALSE(Active(root + "/Double"));
        // The reward swaps the two objects, Video off and Double on, and leaves the panel open, so
        // the player still has to press Continue.
        VideoFinished(root + "/Video");
        EXPECT_EQ(Take(), Journal{"adFinish"}) << "no click sound for a reward";
        EXPECT_TRUE(Active(root + "/Double"));
        EXPECT_FALSE(Active(root + "/Video"));
        EXPECT_EQ(TextAt(root + "/Coins"), coins) << "the label keeps the single amount";
        EXPECT_TRUE(Active(root));
        Click(root + "/Continue");
        EXPECT_EQ(Take(), (Journal{"sound", "continue"}));
        EXPECT_FALSE(Exists(root));
    }
}

// The panels are opened without closing the earlier ones; their names differ, so every path still
// leads to one panel. Amounts and seconds go in as integers and must come out as plain decimal
// text, 130 as "130" and 45 as "45".
TEST_F(DialogPanels, LabelsShowWhatActivateGave) {
    OpenPanel("StationComplete");
    EXPECT_EQ(TextAt("Canvas/StationComplete/Location"), "Orbital Dock");
    EXPECT_EQ(TextAt("Canvas/StationComplete/Distance"), "125");
    EXPECT_EQ(TextAt("Canvas/StationComplete/Coins"), "130");
    OpenPanel("TimeHint");
    EXPECT_EQ(TextAt("Canvas/TimeHint/Seconds"), "45");
    OpenPanel("RetryPanel");
    EXPECT_EQ(TextAt("Canvas/RetryPanel/Text"), "You Crashed!");
    OpenPanel("GameOverPanel");
    EXPECT_EQ(TextAt("Canvas/GameOverPanel/Text"), "Lost In Space!");
}

// Opened without enough coins on purpose: the retry earned by a video does not depend on them. As
// with the other rewards, no click sound comes before the callback.
TEST_F(DialogPanels, TheGameOverVideoRetriesAndCloses) {
    OpenPanel("GameOverPanel", false);
    VideoFinished("Canvas/GameOverPanel/Video");
    EXPECT_EQ(Take(), Journal{"retryAd"});
    EXPECT_FALSE(Exists("Canvas/GameOverPanel"));
}

TEST_F(DialogPanels, TwoTapsBeforeThePanelIsGoneActOnce) {
    OpenPanel("GameOverPanel");
    std::string error;
    // Presses through PointerAction directly and runs no frame between the two, so the second tap
    // still finds the panel that the first one is closing. Both presses must be accepted, yet only
    // the first may run the callbacks.
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(engine::PointerAction(world, "Canvas/GameOverPanel/RetryCoins", "click", &error))
            << error;
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"sound", "retryCoins"})) << "one paid retry, not two";
}

TEST_F(DialogPanels, APanelPressedBeforeItWasActivatedSaysSoAndStays) {
    // Opened without Activate, so none of the handler's callbacks is set.
    Open<game::RetryHandler>("RetryPanel");
    Frames(1);
    // Set before the click that logs it. Retry needs a sound and a retry callback and both are
    // missing, but the press reports just the sound, which comes first, and the panel stays open.
    expectedErrors = {"RetryHandler on 'Canvas/RetryPanel': positiveSoundAction was not handed over"};
    Click("Canvas/RetryPanel/Retry");
    EXPECT_TRUE(Exists("Canvas/RetryPanel"));
    EXPECT_EQ(log.ErrorCount(), 1);
}

}  // namespace
