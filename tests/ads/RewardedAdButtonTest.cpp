// The video button from its template against the local service: interactable once a video is
// ready, a click asks for one, a watched video runs the button's own list, and nothing else
// changes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/RewardedAdButton.h"
#include "tests/ads/AdWorld.h"

namespace {

using engine::LocalAdMode;
using engine::ShowResult;

// Puts video buttons on a canvas and measures their rewards through the log: each button's finish
// list writes a line with its own name, which Rewards counts.
class VideoButtons : public test::AdWorld {
protected:
    VideoButtons() {
        canvas = W().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    // A video button whose list logs "reward NAME".
    game::RewardedAdButton& Button(const std::string& name) {
        engine::Object* o = W().Instantiate(engine::TemplateRef{"VideoButton"}, canvas);
        o->SetName(name);
        auto* message = o->AddComponent<engine::LogMessage>();
        message->message = "reward " + name;
        auto* ad = o->GetComponent<game::RewardedAdButton>();
        // Bound by method name, as a designer's list would be, so the reward passes through the
        // button's real callback list.
        ad->adFinishedAction.Add(message, "Log");
        return *ad;
    }
    bool Interactable(const std::string& name) const {
        return W().FindPath("Canvas/" + name)->GetComponent<engine::Button>()->interactable();
    }
    // Counts over the whole captured log, so the numbers add up within a test until the log is
    // cleared.
    int Rewards(const std::string& name) const { return log.Count("reward " + name); }
    void Click(const std::string& name) {
        std::string error;
        EXPECT_TRUE(engine::PointerAction(W(), "Canvas/" + name, "click", &error)) << error;
    }
    // Frames until the service reports a finish of any kind (at most limit).
    void UntilFinished(int limit = 600) {
        // A new journal for each call, so a finish from an earlier video cannot end this wait.
        test::AdJournal& j = Listener();
        for (int i = 0; i < limit; ++i) {
            W().Frame(kDt);
            // Looks for entries that begin with "finish"; Finished, Skipped and Failed all end the
            // wait.
            for (auto& s : j.seen)
                if (s.rfind("finish", 0) == 0) return;
        }
        ADD_FAILURE() << "no finish";
    }
    engine::Object* canvas = nullptr;
};

TEST_F(VideoButtons, ABecomesInteractableWhenAVideoIsReadyAndAWatchedOnePaysOnce) {
    UseLocal(LocalAdMode::Ready);
    Button("A");
    Frames(1);
    EXPECT_FALSE(Interactable("A")) << "nothing is ready yet";
    // With the frame above this makes 96, just past the 90 after which Ready reports a video.
    Frames(95);
    EXPECT_TRUE(Interactable("A"));
    Click("A");
    UntilFinished();
    EXPECT_EQ(Rewards("A"), 1);
    EXPECT_TRUE(Interactable("A")) << "a button is never made non-interactable again";
    // Clicked again at once, nothing is ready: it still asks, gets a failure, pays nothing.
    Click("A");
    // The next video is about 90 frames away, so this finish is the Failed one and the reward
    // count stays at 1.
    UntilFinished();
    EXPECT_EQ(Rewards("A"), 1);
    EXPECT_TRUE(Interactable("A"));
    EXPECT_GE(log.Count("OnAdError"), 1) << "the error callback leaves its line";
}

TEST_F(VideoButtons, AButtonStartedWhileAVideoIsReadyIsInteractableAtOnce) {
    UseLocal(LocalAdMode::Ready);
    Button("A");
    // The ready callback comes at about frame 90, before B exists, so B can learn of the video
    // only by asking when it starts.
    Frames(100);
    Button("B");
    Frames(1);
    EXPECT_TRUE(Interactable("B"));
}

TEST_F(VideoButtons, AReadyCallbackForAnotherPlacementChangesNothing) {
    // In this mode the service sends no ready callback of its own, so only the two calls made by
    // hand can change the button.
    UseLocal(LocalAdMode::Never);
    auto& a = Button("A");
    Frames(1);
    a.OnAdReady("interstitial");
    EXPECT_FALSE(Interactable("A"));
    a.OnAdReady("rewardedVideo");
    EXPECT_TRUE(Interactable("A"));
}

TEST_F(VideoButtons, EveryLiveButtonRunsItsOwnListOnOneFinishAndOnlyAFinishedOnePays) {
    UseLocal(LocalAdMode::Ready);
    Button("A");
    Button("B");
    Frames(100);
    // Only A is clicked, but the finish goes to each listener, so B's list runs too.
    Click("A");
    UntilFinished();
    EXPECT_EQ(Rewards("A"), 1);
    EXPECT_EQ(Rewards("B"), 1) << "whichever button started the video";

    // Calls the handler directly, so the count of 1 from the watched video must survive both other
    // results.
    for (ShowResult r : {ShowResult::Skipped, ShowResult::Failed}) {
        W().FindPath("Canvas/A")->GetComponent<game::RewardedAdButton>()->OnAdFinish("rewardedVideo", r);
        EXPECT_EQ(Rewards("A"), 1) << engine::ShowResultName(r);
    }
    // The placement of a finish is not looked at.
    W().FindPath("Canvas/B")
        ->GetComponent<game::RewardedAdButton>()
        ->OnAdFinish("other", ShowResult::Finished);
    // One from the watched video and one from the call with the other placement.
    EXPECT_EQ(Rewards("B"), 2);
}

TEST_F(VideoButtons, ADestroyedButtonIsPaidNothing) {
    UseLocal(LocalAdMode::Ready);
    Button("A");
    Button("B");
    Frames(100);
    Click("A");
    // Lets the video start, so that B is destroyed while it runs and before the finish is sent.
    Frames(2);
    W().Destroy(W().FindPath("Canvas/B"));
    UntilFinished();
    EXPECT_EQ(Rewards("A"), 1);
    EXPECT_EQ(Rewards("B"), 0);
}

// Pairs each mode with a waiting time. Late appears twice, at 100 frames and at 610, on either
// side of its 600; Fail and Skip make the button clickable and still pay nothing.
TEST_F(VideoButtons, UnderEachModeAClickPaysOnlyWhenAVideoIsWatched) {
    struct Case {
        LocalAdMode mode;
        int waitFrames;
        bool interactable;
        int rewards;
    } cases[] = {
        {LocalAdMode::Ready, 100, true, 1}, {LocalAdMode::Late, 100, false, 0},
        {LocalAdMode::Late, 610, true, 1},  {LocalAdMode::Never, 900, false, 0},
        {LocalAdMode::Fail, 100, true, 0},  {LocalAdMode::Skip, 100, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::LocalAdModeName(c.mode)) + " after " + std::to_string(c.waitFrames));
        ResetWorld();
        // Rewards counts the whole log, so lines from the case before would be added to this one.
        log.Clear();
        // The old canvas went with the old world, so the pointer must be set again before Button
        // uses it.
        canvas = W().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        UseLocal(c.mode);
        Button("A");
        Frames(c.waitFrames);
        EXPECT_EQ(Interactable("A"), c.interactable);
        // Without a click that gets through no finish would come, and UntilFinished would report a
        // failure at its limit.
        if (c.interactable) {
            Click("A");
            UntilFinished();
        }
        EXPECT_EQ(Rewards("A"), c.rewards);
    }
}

}  // namespace
