// The countdown from its template: one tick a second of game time, the last five seconds red,
// growing and with the warning sound, time-up raised once, then hidden.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/gauges/GaugeWorld.h"

namespace {

// Runs the countdown in frames of 0.1 s, so that ten frames make one tick and the tick falls on
// the tenth. The fixture clones the timer and counts its time-up events; the tests read the label,
// colour, scale and mixer output after each frame. Activate only shows the gauge and sets it up,
// while StartCountDown sets the ticks going, so a test that wants ticks calls both in that order.
constexpr float kFrame = 0.1f;
const engine::Colour kGreen{0, 1, 0, 1};
const engine::Colour kRed{1, 0, 0, 1};
const float kWarning = test::kTimeOutLevel * 0.5f;  // the warning's volume scale

class TimerHandlerTest : public test::GaugeWorld {
protected:
    void SetUp() override {
        GaugeWorld::SetUp();
        timer = Clone<game::TimerHandler>("TimerGauge");
        timer->onTimeUp.Subscribe(this, "count", [this] { ++timeUps; });
    }
    std::string shown() const { return timer->timerText->text; }
    float scale() const { return timer->object().localScale().x; }

    game::TimerHandler* timer = nullptr;
    int timeUps = 0;
};

TEST_F(TimerHandlerTest, TenSecondsCountDownWithTheLastFiveRedAndGrowing) {
    EXPECT_FALSE(timer->object().activeSelf());
    timer->Activate(10);
    EXPECT_TRUE(log.Contains("Timer Activate"));
    EXPECT_TRUE(timer->object().activeInHierarchy());
    EXPECT_EQ(shown(), "10");
    EXPECT_EQ(timer->timerText->colour, kGreen);
    timer->StartCountDown();

    for (int second = 1; second <= 10; ++second) {
        SCOPED_TRACE(second);
        float heard = 0;
        for (int f = 0; f < 10; ++f) {
            EXPECT_EQ(shown(), std::to_string(11 - second)) << "between ticks";
            // Each pass overwrites the last, so after the loop this holds the sound of the tenth
            // frame, the one with the tick. The clip is shorter than a frame and would not be
            // heard later.
            heard = Frame(kFrame);
        }
        int left = 10 - second;
        EXPECT_EQ(shown(), std::to_string(left));
        if (left > 4) {
            EXPECT_EQ(timer->timerText->colour, kGreen);
            EXPECT_EQ(scale(), 1);
            EXPECT_EQ(heard, 0);
        } else {
            EXPECT_EQ(timer->timerText->colour, kRed);
            // Each red tick multiplies the size by 1.3: 1.3 at 4 left, 1.69 at 3, and about 3.71
            // at 0.
            EXPECT_NEAR(scale(), std::pow(1.3f, 5 - left), 1e-4f);
            // At 0 the gauge hides itself at once, which silences its own source.
            if (left > 0) {
                EXPECT_FLOAT_EQ(heard, kWarning);
            }
        }
        EXPECT_EQ(timeUps, left == 0 ? 1 : 0);
        EXPECT_EQ(timer->object().activeSelf(), left != 0);
    }
    for (int f = 0; f < 50; ++f) EXPECT_EQ(Frame(kFrame), 0);
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(shown(), "0");
}

TEST_F(TimerHandlerTest, StoppedTimeHoldsTheCountDown) {
    timer->Activate(6);
    timer->StartCountDown();
    for (int f = 0; f < 10; ++f) Frame(kFrame);
    ASSERT_EQ(shown(), "5");
    world.SetTimeScale(0);
    for (int f = 0; f < 100; ++f) EXPECT_EQ(Frame(kFrame), 0);
    EXPECT_EQ(shown(), "5");
    world.SetTimeScale(1);
    for (int f = 0; f < 10; ++f) Frame(kFrame);
    // Time stopped right after a tick, so a whole second was still due, and the hundred stopped
    // frames took nothing off it.
    EXPECT_EQ(shown(), "4");
}

TEST_F(TimerHandlerTest, ReactivationAfterTimeUpStartsGreenAtNormalSize) {
    // From 3 the ticks show 2, 1 and 0, all in the red range, so the gauge ends red and enlarged
    // and the next Activate has something to reset.
    timer->Activate(3);
    timer->StartCountDown();
    for (int f = 0; f < 30; ++f) Frame(kFrame);
    ASSERT_EQ(timeUps, 1);
    ASSERT_FALSE(timer->object().activeSelf());

    timer->Activate(8);
    EXPECT_TRUE(timer->object().activeSelf());
    EXPECT_EQ(shown(), "8");
    EXPECT_EQ(timer->timerText->colour, kGreen);
    EXPECT_EQ(scale(), 1);
    for (int f = 0; f < 30; ++f) Frame(kFrame);
    EXPECT_EQ(shown(), "8") << "no ticks until the next StartCountDown";
}

TEST_F(TimerHandlerTest, DeactivationStopsTheTicks) {
    timer->Activate(10);
    timer->StartCountDown();
    for (int f = 0; f < 20; ++f) Frame(kFrame);
    ASSERT_EQ(shown(), "8");
    timer->DeActivate();
    EXPECT_FALSE(timer->IsInvoking());
    timer->Activate(10);
    for (int f = 0; f < 30; ++f) Frame(kFrame);
    // Three seconds without a tick show that the cancelled countdown does not resume when the
    // gauge is shown again.
    EXPECT_EQ(shown(), "10");
}

}  // namespace
