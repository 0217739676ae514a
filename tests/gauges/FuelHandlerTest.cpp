// The fuel gauge from its template in a running world: ticks on game time, the low look and its
// beeps at 12 and below, the refill rule and the single fuel-empty report.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/gauges/GaugeWorld.h"

namespace {

constexpr float kTick = 0.1f;  // frame time: the ticks at 0.1 s + whole seconds land on frames
const engine::Colour kWhite{1, 1, 1, 1};
const float kLowBeep = test::kLowBeepLevel * 0.6f;  // the beep's volume scale

class FuelHandlerTest : public test::GaugeWorld {
protected:
    void SetUp() override {
        GaugeWorld::SetUp();
        fuel = Clone<game::FuelHandler>("FuelGauge");
        fuel->onFuelEmpty.Subscribe(this, "count", [this] { ++empties; });
        Frame(kTick);
    }
    float value() const { return fuel->fuelSlider->value(); }
    bool LooksLow() const {
        return fuel->fillImage->colour == fuel->redFillColor &&
               fuel->backgroundImage->colour == fuel->redBgColor &&
               fuel->batteryIcon->colour == fuel->redBatteryColor;
    }
    bool LooksNormal() const {
        return fuel->fillImage->colour == fuel->greenFillColor &&
               fuel->backgroundImage->colour == fuel->greenBgColor && fuel->batteryIcon->colour == kWhite;
    }
    // Runs until a tick changes the bar or frames run out; returns the frames taken (0: none).
    int FramesToNextTick(int limit) {
        float before = value();
        for (int i = 1; i <= limit; ++i) {
            sound = Frame(kTick);
            if (value() != before) return i;
        }
        return 0;
    }

    game::FuelHandler* fuel = nullptr;
    int empties = 0;
    float sound = 0;
};

TEST_F(FuelHandlerTest, TemplateStartsHiddenAndActivateShowsAFullGreenHalfBar) {
    EXPECT_FALSE(fuel->object().activeSelf());
    fuel->Activate(4);
    EXPECT_TRUE(fuel->object().activeInHierarchy());
    EXPECT_EQ(value(), 50);
    EXPECT_EQ(fuel->fuelSlider->minValue(), 0);
    EXPECT_EQ(fuel->fuelSlider->maxValue(), 100);
    EXPECT_TRUE(LooksNormal());
    // The designer's colours really differ, or the look checks below would prove nothing.
    EXPECT_NE(fuel->greenFillColor, fuel->redFillColor);
    EXPECT_NE(fuel->greenBgColor, fuel->redBgColor);
    EXPECT_NE(fuel->redBatteryColor, kWhite);
}

TEST_F(FuelHandlerTest, RateFourDrainsOncePerSecondGoesRedAtTenAndEmptiesOnce) {
    fuel->Activate(4);
    fuel->StartDepletion();
    EXPECT_TRUE(log.Contains("Fuel Handler -> Start Depletion at rate -> 4"));

    // Ticks at 0.1 s, 1.1 s, 2.1 s, ...: the first a frame in, then every ten frames.
    EXPECT_EQ(FramesToNextTick(5), 1);
    EXPECT_EQ(value(), 46);
    for (int tick = 2; tick <= 9; ++tick) {
        EXPECT_EQ(FramesToNextTick(20), 10);
        EXPECT_EQ(value(), 50 - 4 * tick);
        EXPECT_TRUE(LooksNormal()) << value();
        EXPECT_EQ(sound, 0);
    }

    // 10th tick, 9.1 s: 10 and red; the beeps start at once, then come once a second.
    EXPECT_EQ(FramesToNextTick(20), 10);
    EXPECT_EQ(value(), 10);
    EXPECT_TRUE(LooksLow());
    EXPECT_TRUE(fuel->isFuelLow);
    std::vector<int> beepFrames;
    int frame = 0;
    while (value() > 0 && frame < 40) {
        float heard = Frame(kTick);
        ++frame;
        if (std::abs(heard - kLowBeep) < 1e-6f) beepFrames.push_back(frame);
        if (value() == 0) sound = heard;
    }
    // The first beep a frame after the tick (9.2 s), the next ones due on the ticks' seconds.
    EXPECT_EQ(beepFrames, (std::vector<int>{1, 10, 20}));

    // 13th tick, 12.1 s: -2 is held at 0; the empty sound and one report.
    EXPECT_EQ(frame, 30);
    EXPECT_EQ(value(), 0);
    EXPECT_FLOAT_EQ(sound, test::kEmptyLevel);
    EXPECT_EQ(empties, 1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Frame(kTick), 0) << "no tick or beep after empty";
    EXPECT_EQ(empties, 1);
    EXPECT_FALSE(fuel->IsInvoking());
}

TEST_F(FuelHandlerTest, TimeStoppedFreezesTicksAndBeeps) {
    fuel->Activate(40);
    fuel->StartDepletion();
    ASSERT_EQ(FramesToNextTick(5), 1);
    ASSERT_EQ(value(), 10);
    ASSERT_FLOAT_EQ(Frame(kTick), kLowBeep);
    world.SetTimeScale(0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Frame(kTick), 0);
    EXPECT_EQ(value(), 10);
    EXPECT_EQ(empties, 0);
    world.SetTimeScale(1);
    EXPECT_EQ(FramesToNextTick(20), 9);
    EXPECT_EQ(value(), 0);
    EXPECT_FLOAT_EQ(sound, test::kEmptyLevel);  // the tick comes first and silences the beep
    EXPECT_EQ(empties, 1);
}

struct LookCase {
    float rate;
    float value;  // after the first tick from 50
    bool low;
};

TEST_F(FuelHandlerTest, LowLookFromTwelveDown) {
    for (LookCase c : {LookCase{37, 13, false}, LookCase{37.5f, 12.5f, false}, LookCase{38, 12, true},
                       LookCase{49, 1, true}, LookCase{20, 30, false}}) {
        SCOPED_TRACE(c.rate);
        fuel->Activate(c.rate);
        fuel->StartDepletion();
        ASSERT_EQ(FramesToNextTick(5), 1);
        EXPECT_EQ(value(), c.value);
        EXPECT_EQ(fuel->isFuelLow, c.low);
        EXPECT_EQ(LooksLow(), c.low);
        EXPECT_EQ(LooksNormal(), !c.low);
        EXPECT_EQ(fuel->IsInvoking("PlayLowFuelAudio"), c.low);
        fuel->DeActivate();
        EXPECT_FALSE(fuel->IsInvoking());
        // Only the normal look clears the flag; the next case starts from a normal one.
        fuel->Activate(1);
        fuel->StartDepletion();
        FramesToNextTick(5);
        fuel->DeActivate();
    }
}

TEST_F(FuelHandlerTest, RefillAddsFiftyUpToHalfAndFillsAFullerBarToTheTop) {
    fuel->Activate(4);
    for (auto [from, to] : {std::pair{30.0f, 80.0f},
                            {70.0f, 100.0f},
                            {100.0f, 100.0f},
                            {50.0f, 100.0f},
                            {50.5f, 100.0f},
                            {0.0f, 50.0f},
                            {12.0f, 62.0f}}) {
        fuel->fuelSlider->SetValue(from);
        fuel->AddFuel();
        EXPECT_EQ(value(), to) << "from " << from;
        EXPECT_TRUE(LooksNormal()) << "from " << from;
    }
}

TEST_F(FuelHandlerTest, RefillOfALowBarTurnsItGreenAndSilent) {
    fuel->Activate(42);
    fuel->StartDepletion();
    ASSERT_EQ(FramesToNextTick(5), 1);
    ASSERT_EQ(value(), 8);
    EXPECT_FLOAT_EQ(Frame(kTick), kLowBeep);
    fuel->AddFuel();
    EXPECT_EQ(value(), 58);
    EXPECT_TRUE(LooksNormal());
    EXPECT_FALSE(fuel->isFuelLow);
    EXPECT_FALSE(fuel->IsInvoking("PlayLowFuelAudio"));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Frame(kTick), 0);
    EXPECT_TRUE(fuel->IsInvoking("DepleteFuel"));
}

TEST_F(FuelHandlerTest, ReactivatingALowGaugeResetsTheBarAndTheFirstNormalTickClearsTheFlag) {
    fuel->Activate(45);
    fuel->StartDepletion();
    ASSERT_EQ(FramesToNextTick(5), 1);
    ASSERT_TRUE(fuel->isFuelLow);
    fuel->DeActivate();
    for (int i = 0; i < 30; ++i) EXPECT_EQ(Frame(kTick), 0) << "a hidden gauge never beeps";

    fuel->Activate(2);
    EXPECT_EQ(value(), 50);
    EXPECT_TRUE(LooksNormal());
    EXPECT_TRUE(fuel->isFuelLow);
    fuel->StartDepletion();
    ASSERT_EQ(FramesToNextTick(5), 1);
    EXPECT_EQ(value(), 48);
    EXPECT_FALSE(fuel->isFuelLow);
}

}  // namespace
