// The coin counter from the HUD template: count-ups in steps of 10 every 0.01 s of game time,
// count-downs in steps of 1000, 100 and 10 every 0.05 s, overlapping routines on one value,
// the coin sound, and the edge cases of odd amounts, jumps, pauses and destruction.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/hud/HudWorld.h"

namespace {

class CoinsTest : public test::HudWorld {
protected:
    void SetUp() override {
        HudWorld::SetUp();
        coins = CloneHud().coinsHandler.get();
        ASSERT_NE(coins, nullptr);
        Frame();
    }
    std::string shown() const { return coins->coinsText->text; }

    // Frames of dt until the label has stood still for a second; every label shown, with the
    // game time it appeared at (the first one at 0, the call's own step).
    struct Shown {
        std::string text;
        double at;
    };
    std::vector<Shown> Run(float dt, std::vector<Shown> seen) {
        double t = 0, still = 0;
        while (still < 1 && t < 60) {
            Frame(dt);
            t += dt;
            if (shown() != seen.back().text) {
                seen.push_back({shown(), t});
                still = 0;
            } else {
                still += dt;
            }
        }
        return seen;
    }

    game::Coins* coins = nullptr;
};

TEST_F(CoinsTest, AddingTwoHundredFiftyCountsUpInTwentyFiveStepsOfTen) {
    coins->SetCoins(1000);
    coins->AddCoins(250);
    auto seen = Run(0.01f, {{shown(), 0}});
    ASSERT_EQ(seen.size(), 25u);
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, std::to_string(1010 + 10 * i));
        EXPECT_NEAR(seen[i].at, 0.01 * i, 1e-6) << i;
    }
    EXPECT_EQ(coins->totalCoins(), 1250);
}

TEST_F(CoinsTest, DeductingEightThousandShowsTwentySixValuesInThousandsHundredsAndTens) {
    coins->SetCoins(10000);
    coins->DeductCoins(8000);
    auto seen = Run(0.05f, {{shown(), 0}});
    std::vector<std::string> expected;
    for (int v = 9000; v >= 3000; v -= 1000) expected.push_back(std::to_string(v));
    for (int v = 2900; v >= 2100; v -= 100) expected.push_back(std::to_string(v));
    for (int v = 2090; v >= 2000; v -= 10) expected.push_back(std::to_string(v));
    ASSERT_EQ(expected.size(), 26u);
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].text, expected[i]) << i;
        EXPECT_NEAR(seen[i].at, 0.05 * i, 1e-6) << i;
    }
}

TEST_F(CoinsTest, EveryCallSoundsTheCoinOnceAtFullVolume) {
    coins->SetCoins(500);
    EXPECT_EQ(Heard(), 0);
    const std::function<void(int)> calls[] = {[this](int n) { coins->AddCoins(n); },
                                              [this](int n) { coins->DeductCoins(n); }};
    for (const auto& call : calls) {
        call(0);
        EXPECT_FLOAT_EQ(Heard(), test::kCoinLevel);
        // Nothing to count: the routine ends at once and the label stays.
        EXPECT_EQ(shown(), "500");
        for (int i = 0; i < 10; ++i) Frame(0.05f);
        EXPECT_EQ(shown(), "500");
        EXPECT_EQ(Heard(), 0);
    }
}

TEST_F(CoinsTest, AmountsThatAreNotTensEndPastTheSumAndTheValueStays) {
    struct Case {
        int start, amount;
        bool add;
        int ends;
    };
    const Case cases[] = {
        {0, 25, true, 30},                             // up to 9 above
        {0, 1, true, 10},                              //
        {100, 25, false, 70},                          // up to 9 below
        {5000, 1234, false, 3760}, {3, 20, true, 23},  // an odd start stays odd
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + (c.add ? " + " : " - ") + std::to_string(c.amount));
        coins->SetCoins(c.start);
        if (c.add)
            coins->AddCoins(c.amount);
        else
            coins->DeductCoins(c.amount);
        Run(0.05f, {{shown(), 0}});
        EXPECT_EQ(shown(), std::to_string(c.ends));
        EXPECT_EQ(coins->totalCoins(), c.ends);
    }
    // The next call starts from the value shown.
    coins->AddCoins(10);
    Run(0.05f, {{shown(), 0}});
    EXPECT_EQ(shown(), "33");
}

TEST_F(CoinsTest, SetCoinsDuringACountUpJumpsAndTheCountGoesOnToItsOldTarget) {
    struct Case {
        int jumpTo;
        std::string ends;
        std::size_t stepsAfter;
    };
    for (Case c : {Case{40, "100", 6}, Case{500, "500", 0}}) {
        SCOPED_TRACE(c.jumpTo);
        coins->SetCoins(0);
        coins->AddCoins(100);
        Frame(0.01f);
        Frame(0.01f);
        EXPECT_EQ(shown(), "30");
        coins->SetCoins(c.jumpTo);
        EXPECT_EQ(shown(), std::to_string(c.jumpTo)) << "at once";
        auto seen = Run(0.01f, {{shown(), 0}});
        EXPECT_EQ(seen.size() - 1, c.stepsAfter);
        EXPECT_EQ(shown(), c.ends);
    }
}

TEST_F(CoinsTest, OverlappingRoutinesStepTheOneValueEachTowardsItsOwnTarget) {
    coins->SetCoins(0);
    coins->AddCoins(100);  // target 100; shows 10
    coins->AddCoins(50);   // target 10 + 50 = 60; shows 20
    EXPECT_EQ(shown(), "20");
    auto seen = Run(0.01f, {{shown(), 0}});
    // Both step each wait until 60, then the first one alone.
    std::vector<std::string> expected = {"20", "40", "60", "70", "80", "90", "100"};
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].text, expected[i]);

    // A count-down and a count-up at once pull the value both ways; each stops at its own target.
    coins->SetCoins(1000);
    coins->DeductCoins(500);  // target 500
    coins->AddCoins(20);      // from 900: target 920
    Run(0.01f, {{shown(), 0}});
    EXPECT_EQ(coins->totalCoins(), 500);
}

TEST_F(CoinsTest, ATimeScaleOfZeroHoldsTheCount) {
    coins->SetCoins(0);
    coins->AddCoins(100);
    Frame(0.01f);
    EXPECT_EQ(shown(), "20");
    world.SetTimeScale(0);
    for (int i = 0; i < 30; ++i) Frame(0.01f);
    EXPECT_EQ(shown(), "20");
    world.SetTimeScale(1);
    Frame(0.01f);
    EXPECT_EQ(shown(), "30");
}

TEST_F(CoinsTest, DestroyingTheCounterEndsItsRoutineMidCount) {
    coins->SetCoins(0);
    coins->AddCoins(1000);
    engine::Object* hud = coins->object().parent();
    world.Destroy(hud);
    Frame(0.01f);
    EXPECT_EQ(world.FindPath("Canvas/HUD"), nullptr);
    for (int i = 0; i < 20; ++i) Frame(0.01f);  // nothing left to step, nothing logged
}

TEST(CoinsAuthoring, ACounterWithoutItsLabelOrSourceRefuses) {
    engine::World world;
    auto* coins = world.CreateObject("Coins")->AddComponent<game::Coins>();
    EXPECT_THROW(coins->SetCoins(5), engine::AuthoringError);
    EXPECT_THROW(coins->AddCoins(5), engine::AuthoringError);
    coins->coinsText.Reset(coins->object().AddComponent<engine::Text>());
    EXPECT_THROW(coins->DeductCoins(5), engine::AuthoringError) << "no audio source";
    EXPECT_EQ(coins->totalCoins(), 0);
    EXPECT_EQ(coins->coinsText->text, "");
}

}  // namespace
