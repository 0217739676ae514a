// The boost gauge from its template: reset on activation, drained by frame time while the jet
// boosts, refilled by capsules up to the slider's top, held at 0.

#include <gtest/gtest.h>

#include "tests/gauges/GaugeWorld.h"

namespace {

// Checks the boost gauge by draining it from a component inside the world's own frame loop. The
// fixture clones the gauge, puts a Booster on a separate object and points it at the gauge; Hold
// switches the drain on for a number of frames and off again. Activate has to come before a drain
// or refill, since it shows the gauge, sets the bar to 50 and takes the rate in units per second.
constexpr float kFrame = 1.0f / 60.0f;

// Drains the gauge every frame, as the jet's boost step does.
class Booster final : public engine::Component {
public:
    STARLANE_COMPONENT(Booster);
    engine::Ref<game::BoostHandler> gauge;
    bool boosting = false;

protected:
    void OnUpdate() override {
        if (boosting) gauge->DepleteBoost();
    }
};

class BoostHandlerTest : public test::GaugeWorld {
protected:
    void SetUp() override {
        GaugeWorld::SetUp();
        boost = Clone<game::BoostHandler>("BoostGauge");
        booster = world.CreateObject("Jet")->AddComponent<Booster>();
        booster->gauge.Reset(boost);
    }
    float value() const { return boost->boostSlider->value(); }
    void Hold(int frames) {
        booster->boosting = true;
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
        booster->boosting = false;
    }

    game::BoostHandler* boost = nullptr;
    Booster* booster = nullptr;
};

TEST_F(BoostHandlerTest, ActivateShowsHalfAndLogsTheRate) {
    EXPECT_FALSE(boost->object().activeSelf());
    boost->Activate(33);
    EXPECT_TRUE(boost->object().activeInHierarchy());
    EXPECT_EQ(value(), 50);
    EXPECT_EQ(boost->boostSlider->minValue(), 0);
    EXPECT_TRUE(log.Contains("Actiate boost with deplete rate -> 33"));
    boost->Activate(2.5f);
    EXPECT_TRUE(log.Contains("Actiate boost with deplete rate -> 2.5"));
}

TEST_F(BoostHandlerTest, OneSecondOfBoostAtRate33LeavesSeventeenAndACapsuleAddsFifty) {
    boost->Activate(33);
    Hold(60);
    // 60 frames of 1/60 s at 33 a second take 33 from 50; the tolerance covers the rounding of
    // sixty small steps.
    EXPECT_NEAR(value(), 17, 1e-3f);
    EXPECT_FALSE(boost->IsEmpty());
    boost->AddBoost();
    EXPECT_NEAR(value(), 67, 1e-3f);
    boost->AddBoost();
    // 67 + 50 would be 117, so the bar is held at its maximum.
    EXPECT_EQ(value(), boost->boostSlider->maxValue());
}

TEST_F(BoostHandlerTest, CapsuleStopsAtALowerMaximum) {
    boost->Activate(33);
    boost->boostSlider->SetMaxValue(60);
    boost->AddBoost();
    EXPECT_EQ(value(), 60);
}

TEST_F(BoostHandlerTest, DrainStopsAtExactlyZeroAndStoppedTimeDrainsNothing) {
    boost->Activate(33);
    world.SetTimeScale(0);
    Hold(120);
    EXPECT_EQ(value(), 50);
    world.SetTimeScale(1);
    Hold(120);
    EXPECT_EQ(value(), 0);
    EXPECT_TRUE(boost->IsEmpty());
    boost->AddBoost();
    // Two seconds at rate 33 ask for 66 of the 50 left. Had the bar gone on to -16, this capsule
    // would give 34 and not 50.
    EXPECT_EQ(value(), 50);
}

TEST_F(BoostHandlerTest, ReactivationResetsToHalf) {
    boost->Activate(33);
    Hold(30);
    boost->DeActivate();
    EXPECT_FALSE(boost->object().activeSelf());
    boost->Activate(10);
    EXPECT_EQ(value(), 50);
    Hold(60);
    // The drop of 10 in one second shows that the second Activate replaced the rate of 33 as well.
    EXPECT_NEAR(value(), 40, 1e-3f);
}

}  // namespace
