// The game's own video service under each mode, in process: when it becomes ready, what a show
// reports, the overlay and its skip button, all on the frame's real time.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ads/AdWorld.h"

namespace {

using engine::LocalAdMode;
using Seen = std::vector<std::string>;
constexpr const char* kPid = "rewardedVideo";

// Drives the service directly, without a button, and reads the outcome from a journal of
// callbacks. Time is counted in frames of 1/60 s, so 90 frames are 1.5 s.
class LocalAds : public test::AdWorld {
protected:
    // Starts the service as a button would: asks about the placement, then initialises.
    test::AdJournal& Start(LocalAdMode mode) {
        UseLocal(mode);
        test::AdJournal& j = Listener();
        EXPECT_FALSE(Ads().IsReady(kPid));
        Ads().Initialize("4817263", false);
        return j;
    }
};

// Takes each mode through the same steps: wait for readiness, show, then read the next frame's
// callbacks. A show that cannot play still ends in a finish, Failed, right after its error.
TEST_F(LocalAds, EachModeBecomesReadyWhenItSaysAndAShowReportsWhatItSays) {
    struct Case {
        LocalAdMode mode;
        int readyFrame;  // frames after initialisation until the ready callback; -1: never
        Seen afterShow;  // what the show reports right away (the next frame)
        bool overlay;
    } cases[] = {
        {LocalAdMode::Ready, 90, {"start rewardedVideo"}, true},
        {LocalAdMode::Late, 600, {"start rewardedVideo"}, true},
        {LocalAdMode::Never,
         -1,
         {"error no video is ready for 'rewardedVideo'", "finish rewardedVideo Failed"},
         false},
        {LocalAdMode::Fail,
         90,
         {"error the video for 'rewardedVideo' could not be played", "finish rewardedVideo Failed"},
         false},
        {LocalAdMode::Skip, 90, {"start rewardedVideo", "finish rewardedVideo Skipped"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::LocalAdModeName(c.mode));
        // The ready clock and the listeners belong to the world's service; keeping it would spoil
        // the next case's frame count.
        ResetWorld();  // a service per case
        test::AdJournal& j = Start(c.mode);
        // 1200 frames are 20 s, twice what Late needs, so silence up to the limit counts as never
        // ready.
        int heard = FramesUntilHeard(j, 1200);
        if (c.readyFrame < 0) {
            EXPECT_TRUE(j.seen.empty()) << "never ready";
        } else {
            // One frame of slack absorbs the rounding of summed 1/60 s steps: Late passes at 599,
            // 600 or 601.
            EXPECT_NEAR(heard, c.readyFrame, 1);
            EXPECT_EQ(j.Take(), Seen{"ready rewardedVideo"});
            EXPECT_TRUE(Ads().IsReady(kPid));
        }
        Ads().Show(kPid);
        EXPECT_TRUE(j.seen.empty()) << "callbacks come between frames, never from inside Show";
        Frames(1);
        EXPECT_EQ(j.Take(), c.afterShow);
        EXPECT_EQ(Showing(), c.overlay);
        EXPECT_FALSE(Ads().IsReady(kPid)) << "not ready again at once";
    }
}

TEST_F(LocalAds, AWatchedVideoFinishesAfterFiveSecondsOfRealTimeAndIsReadyAgainLater) {
    test::AdJournal& j = Start(LocalAdMode::Ready);
    FramesUntilHeard(j, 200);
    j.Take();
    Ads().Show(kPid);
    Frames(1);
    EXPECT_EQ(j.Take(), Seen{"start rewardedVideo"});
    ASSERT_TRUE(Showing());
    EXPECT_TRUE(W().FindPath("VideoOffer/Skip")->activeInHierarchy());
    // A paused game does not pause the video.
    W().SetTimeScale(0);
    // The start frame has already run, and 5 s at 60 frames leave about 300. A clock that followed
    // the time scale of 0 would stand still, and the count would run to the limit of 600.
    int shown = FramesUntilHeard(j, 600);
    EXPECT_NEAR(shown, 300, 1);
    EXPECT_EQ(j.Take(), Seen{"finish rewardedVideo Finished"});
    Frames(1);
    EXPECT_FALSE(Showing()) << "the overlay closes with the finish";
    // The wait for the next video begins anew after the finish, about 90 frames; the slack is 2
    // here because one frame has already passed.
    EXPECT_NEAR(FramesUntilHeard(j, 200), 90, 2);
    EXPECT_EQ(j.Take(), Seen{"ready rewardedVideo"});
}

TEST_F(LocalAds, TheSkipButtonEndsTheVideoWithoutTheReward) {
    test::AdJournal& j = Start(LocalAdMode::Ready);
    FramesUntilHeard(j, 200);
    Ads().Show(kPid);
    // Half a second into a video of about 300 frames, so the finish below can only come from the
    // button.
    Frames(30);
    // Drops the ready and the start callbacks together, since neither has been taken yet.
    j.Take();
    std::string error;
    ASSERT_TRUE(engine::PointerAction(W(), "VideoOffer/Skip", "click", &error)) << error;
    Frames(2);
    EXPECT_EQ(j.Take(), Seen{"finish rewardedVideo Skipped"});
    EXPECT_FALSE(Showing());
}

TEST_F(LocalAds, AShowWhileOneRunsFailsAndTheFirstGoesOn) {
    test::AdJournal& j = Start(LocalAdMode::Ready);
    FramesUntilHeard(j, 200);
    j.Take();
    Ads().Show(kPid);
    Frames(1);
    Ads().Show(kPid);
    Frames(1);
    // The Failed finish belongs to the second show alone. The callbacks carry only the placement,
    // so a listener cannot tell from them which show ended.
    EXPECT_EQ(j.Take(), (Seen{"start rewardedVideo", "error a video is already showing",
                              "finish rewardedVideo Failed"}));
    // The first video has about 299 frames left, well within the limit of 400.
    FramesUntilHeard(j, 400);
    EXPECT_EQ(j.Take(), Seen{"finish rewardedVideo Finished"});
}

TEST_F(LocalAds, ABrokenOfferTemplateFailsTheShowWithOneError) {
    // The missing template is no obstacle to becoming ready; it shows up only when the overlay is
    // needed.
    UseLocal(LocalAdMode::Ready, "NoSuchOffer");
    test::AdJournal& j = Listener();
    Ads().IsReady(kPid);
    Ads().Initialize("4817263", false);
    FramesUntilHeard(j, 200);
    j.Take();
    // The fixture's destructor rejects logged errors that are not listed here.
    expectedErrors = {"Ads: the video offer cannot be shown"};
    Ads().Show(kPid);
    Frames(1);
    EXPECT_EQ(j.Take(), (Seen{"error the video offer cannot be shown", "finish rewardedVideo Failed"}));
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST_F(LocalAds, TheTestFlagShowsTheBadgeAndTheOffersTakeTurns) {
    UseLocal(LocalAdMode::Ready);
    test::AdJournal& j = Listener();
    Ads().IsReady(kPid);
    Ads().Initialize("4817263", true);
    std::vector<std::string> cards;
    // Four shows for three offers, so the last one proves that the turn wraps round to the first.
    for (int show = 0; show < 4; ++show) {
        FramesUntilHeard(j, 200);
        j.Take();
        Ads().Show(kPid);
        Frames(1);
        EXPECT_EQ(j.Take(), Seen{"start rewardedVideo"});
        ASSERT_TRUE(Showing());
        EXPECT_TRUE(W().FindPath("VideoOffer/TestBadge")->activeInHierarchy());
        engine::Object* offers = W().FindPath("VideoOffer/Offers");
        // Collects each active card, so the comparison below also fails if a show has two offers
        // active, or none.
        for (std::size_t i = 0; i < offers->childCount(); ++i)
            if (offers->child(i)->activeInHierarchy()) cards.push_back(offers->child(i)->name());
        FramesUntilHeard(j, 400);
        j.Take();
    }
    EXPECT_EQ(cards, (std::vector<std::string>{"Ringed", "Jet", "Lava", "Ringed"}));
}

TEST_F(LocalAds, InitialisingAgainChangesNothingAndOtherValuesAreNotedOnce) {
    test::AdJournal& j = Start(LocalAdMode::Ready);
    // Uses up 60 of the 90 frames before the repeated calls. About 30 must remain; a restarted
    // clock would need about 90 again.
    Frames(60);
    Ads().Initialize("4817263", false);  // what every button does
    Ads().Initialize("1111111", true);
    Ads().Initialize("2222222", true);
    EXPECT_NEAR(FramesUntilHeard(j, 200), 30, 1) << "the first initialisation's clock goes on";
    int noted = 0;
    // Adds 1 for each log text that contains the phrase. Two calls bring differing values, yet one
    // note is expected.
    for (const auto& t : log.texts()) noted += t.find("already initialised") != std::string::npos;
    EXPECT_EQ(noted, 1);
}

TEST_F(LocalAds, ADestroyedListenerHearsNothingMore) {
    test::AdJournal& j = Start(LocalAdMode::Ready);
    test::AdJournal& other = Listener();
    // Destruction takes effect at the end of the frame, so j must not be read after the next one;
    // only the other journal is.
    W().Destroy(&j.object());
    FramesUntilHeard(other, 200);
    EXPECT_EQ(other.Take(), Seen{"ready rewardedVideo"});
    // AdJournal does not unsubscribe itself, so the count shows that the service has dropped the
    // destroyed listener.
    EXPECT_EQ(Ads().listenerCount(), 1u);
}

}  // namespace
