// The heads-up display from its template in a running world: the layouts' gauges, starting and
// stopping them, the labels, the life effect and the coin icon that flies to the counter.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "game/presentation/ambient/MoveScript.h"
#include "tests/hud/HudWorld.h"

namespace {

using game::HUDState;

// Tests the display as the owner of its labels and gauges, going through its own methods and
// reading the results from the objects beneath it. SetUp hands over the rates, the timer's seconds
// and two callbacks that count fuel-empty and time-up. After that ActivateHUD shows a layout and
// resets it, StartHUD sets its gauges running, and DeActivateHUD stops and hides them, so values a
// test sets by hand go in after ActivateHUD. The effects for a lost life and for added coins are
// children of the display and are found by name while they live.
class HUDHandlerTest : public test::HudWorld {
protected:
    void SetUp() override {
        HudWorld::SetUp();
        hud = &CloneHud();
        // The numbers are the boost rate, the fuel rate and the timer's seconds, in that order;
        // the first test reads them back.
        hud->Activate(
            33, 4, 10, [this] { ++fuelEmpties; }, [this] { ++timeUps; });
        Frame();
    }
    // The path is relative to the display. A missing object counts as not shown, so a false result
    // alone does not prove that the object exists.
    bool Shown(const char* path) const {
        engine::Object* o = hud->object().FindPath(path);
        return o && o->activeInHierarchy();
    }
    // The path must lead to an object with a Text, as nothing here checks for null.
    std::string Label(const char* path) const {
        return hud->object().FindPath(path)->GetComponent<engine::Text>()->text;
    }
    std::set<std::string> ActiveGauges() const {
        std::set<std::string> on;
        for (const char* g : {"FuelGauge", "BoostGauge", "TimerGauge"})
            if (Shown(g)) on.insert(g);
        return on;
    }
    // Looked up afresh on each call, so it turns null once the icon has gone, where a kept pointer
    // would dangle.
    engine::Object* CoinIcon() const { return hud->object().FindChild("CoinIcon"); }
    engine::Object* LifeEffect() const { return hud->object().FindChild("LifeLost"); }

    game::HUDHandler* hud = nullptr;
    int fuelEmpties = 0, timeUps = 0;
};

TEST_F(HUDHandlerTest, TheTemplateHoldsTheLabelsAndGaugesAtTheirPaths) {
    EXPECT_EQ(hud->object().name(), "HUD");
    for (const char* path : {"Location", "Lives", "Coins", "Metrics/Distance", "Metrics/Speed"})
        EXPECT_NE(hud->object().FindPath(path), nullptr) << path;
    EXPECT_EQ(hud->locationText.get(), hud->object().FindChild("Location")->GetComponent<engine::Text>());
    EXPECT_EQ(hud->coinsHandler->coinsText->text, "0");
    // Before the first run only the location, the lives and the coins show.
    EXPECT_TRUE(Shown("Lives"));
    EXPECT_TRUE(Shown("Coins"));
    EXPECT_FALSE(Shown("Metrics"));
    EXPECT_TRUE(ActiveGauges().empty());
    EXPECT_EQ(hud->boostDepletionRate(), 33);
    EXPECT_EQ(hud->fuelDepletionRate(), 4);
    EXPECT_EQ(hud->timerSeconds(), 10);
}

TEST_F(HUDHandlerTest, EachLayoutShowsTheReadoutAtZeroAndItsOwnGauges) {
    struct Case {
        HUDState state;
        std::set<std::string> gauges;
    };
    const Case cases[] = {
        {HUDState::ARROWS, {}},
        {HUDState::JUMP, {}},
        {HUDState::FUEL, {"FuelGauge"}},
        {HUDState::FUEL_BOOST, {"FuelGauge", "BoostGauge"}},
        {HUDState::FUEL_BOOST_TIMER, {"FuelGauge", "BoostGauge", "TimerGauge"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Puts values other than zero in the readout first, so that the zeros below can only come
        // from ActivateHUD.
        hud->UpdateShipMetrics(1234, 80);
        hud->ActivateHUD(c.state);
        EXPECT_TRUE(Shown("Metrics"));
        EXPECT_EQ(Label("Metrics/Distance"), "Distance: 0");
        EXPECT_EQ(Label("Metrics/Speed"), "Speed: 0");
        EXPECT_EQ(ActiveGauges(), c.gauges);
        if (c.gauges.count("BoostGauge")) {
            EXPECT_EQ(hud->boostHandler->boostSlider->value(), 50);
            EXPECT_TRUE(log.Contains("Actiate boost with deplete rate -> 33"));
        }
        if (c.gauges.count("TimerGauge")) {
            EXPECT_EQ(hud->timerHandler->timerText->text, "10");
        }
        EXPECT_EQ(log.Contains("Timer Activate"), c.state == HUDState::FUEL_BOOST_TIMER);

        hud->DeActivateHUD();
        EXPECT_FALSE(Shown("Metrics"));
        EXPECT_TRUE(ActiveGauges().empty());
        // The location, lives and coins never go.
        EXPECT_TRUE(Shown("Location") && Shown("Lives") && Shown("Coins"));
        // Without this, "Timer Activate" or the boost line from one layout would still be found
        // while checking the next.
        log.Clear();
    }
}

TEST_F(HUDHandlerTest, StartingTheFullLayoutDrainsFuelAndRunsTheCountdownWhileBoostWaits) {
    hud->ActivateHUD(HUDState::FUEL_BOOST_TIMER);
    hud->StartHUD(HUDState::FUEL_BOOST_TIMER);
    EXPECT_TRUE(log.Contains("Fuel Handler -> Start Depletion at rate -> 4"));
    for (int i = 0; i < 12; ++i) Frame(0.1f);  // 1.2 s: fuel ticks at 0.1 and 1.1, the countdown at 1
    EXPECT_EQ(hud->fuelHandler->fuelSlider->value(), 42);
    EXPECT_EQ(hud->timerHandler->timerText->text, "9");
    // Starting the layout does not drain boost; that takes calls to DepleteBoost, and nothing here
    // makes them.
    EXPECT_EQ(hud->boostHandler->boostSlider->value(), 50);

    // The lighter layouts start what they show and nothing more.
    struct Case {
        HUDState state;
        bool fuelRuns, countdownRuns;
    };
    // Each pass deactivates first, so a gauge found running was started by this layout and is not
    // left over from the one before.
    for (Case c : {Case{HUDState::ARROWS, false, false}, Case{HUDState::JUMP, false, false},
                   Case{HUDState::FUEL, true, false}, Case{HUDState::FUEL_BOOST, true, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        hud->DeActivateHUD();
        hud->ActivateHUD(c.state);
        hud->StartHUD(c.state);
        EXPECT_EQ(hud->fuelHandler->IsInvoking("DepleteFuel"), c.fuelRuns);
        EXPECT_EQ(hud->timerHandler->IsInvoking("CountDown"), c.countdownRuns);
    }
}

TEST_F(HUDHandlerTest, DeactivatingStopsEveryGaugeWhateverTheLayoutWas) {
    hud->ActivateHUD(HUDState::FUEL_BOOST_TIMER);
    hud->StartHUD(HUDState::FUEL_BOOST_TIMER);
    // Long enough for the fuel tick at 0.1 s, so the gauge is really running when it is stopped.
    Frame(0.5f);
    // An ARROWS run showed no gauge; its end still deactivates all three.
    hud->DeActivateHUD();
    hud->ActivateHUD(HUDState::ARROWS);
    hud->DeActivateHUD();
    EXPECT_TRUE(ActiveGauges().empty());
    EXPECT_FALSE(hud->fuelHandler->IsInvoking());
    EXPECT_FALSE(hud->timerHandler->IsInvoking());
    float fuel = hud->fuelHandler->fuelSlider->value();
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    // Three seconds would have brought three more fuel ticks at rate 4, so an unchanged bar shows
    // that the repeating call is gone.
    EXPECT_EQ(hud->fuelHandler->fuelSlider->value(), fuel);
    EXPECT_EQ(fuelEmpties + timeUps, 0);
}

TEST_F(HUDHandlerTest, FuelEmptyAndTimeUpReachTheActionsHandedToActivate) {
    // Must come before ActivateHUD, which copies the seconds into the timer's label.
    hud->SetTimerSeconds(2);
    hud->ActivateHUD(HUDState::FUEL_BOOST_TIMER);
    EXPECT_EQ(hud->timerHandler->timerText->text, "2");
    // Set after ActivateHUD, which puts the bar back to 50.
    hud->fuelHandler->fuelSlider->SetValue(8);  // 4, then empty on the second tick (1.1 s)
    hud->StartHUD(HUDState::FUEL_BOOST_TIMER);
    for (int i = 0; i < 15; ++i) Frame(0.1f);
    // At 1.5 s the fuel has ticked at 0.1 and 1.1 s, while the countdown has ticked once and shows
    // 1, so only the fuel has reported.
    EXPECT_EQ(fuelEmpties, 1);
    EXPECT_EQ(timeUps, 0);
    for (int i = 0; i < 10; ++i) Frame(0.1f);
    // The countdown reaches 0 at 2 s, within these ten frames: running out of fuel does not stop
    // the timer.
    EXPECT_EQ(timeUps, 1);
    EXPECT_EQ(fuelEmpties, 1);
}

TEST_F(HUDHandlerTest, LabelsShowWhatTheyAreTold) {
    hud->SetLocation("Aurelia : Gate");
    hud->InitLives(3);
    hud->SetCoins(1200);
    hud->ActivateHUD(HUDState::JUMP);
    // Follows ActivateHUD because that call sets both readings to 0.
    hud->UpdateShipMetrics(1234, 80);
    EXPECT_EQ(Label("Location"), "Aurelia : Gate");
    EXPECT_EQ(Label("Lives"), "3");
    EXPECT_EQ(Label("Coins"), "1200");
    EXPECT_EQ(Label("Metrics/Distance"), "Distance: 1234");
    EXPECT_EQ(Label("Metrics/Speed"), "Speed: 80");
    EXPECT_EQ(LifeEffect(), nullptr) << "InitLives plays no effect";
    EXPECT_EQ(Heard(), 0) << "nor does SetCoins sound";
}

TEST_F(HUDHandlerTest, PickupsReachTheGauges) {
    hud->ActivateHUD(HUDState::FUEL_BOOST);
    // 30 is below half, where a refill adds exactly 50; from the starting 50 it would fill the bar
    // to the top.
    hud->fuelHandler->fuelSlider->SetValue(30);
    hud->FuelCollected();
    EXPECT_EQ(hud->fuelHandler->fuelSlider->value(), 80);
    hud->BoostCollected();
    EXPECT_EQ(hud->boostHandler->boostSlider->value(), 100);
}

TEST_F(HUDHandlerTest, ALostLifePlaysItsEffectAtTheLivesLabelOnce) {
    hud->InitLives(3);
    // Taken before the life is lost, as the place where the effect has to appear.
    const engine::Vec3 label = hud->lives->object().position();
    // The label sits where it shows: its pivot, in screen pixels, at the top right.
    engine::Rect r = hud->lives->object().GetComponent<engine::UIRect>()->ScreenRect();
    EXPECT_FLOAT_EQ(label.x, r.x);
    EXPECT_FLOAT_EQ(label.y, r.y + r.height * 0.5f);
    EXPECT_GT(label.x, 640);
    EXPECT_GT(label.y, 600);

    hud->SetLives(2);
    EXPECT_EQ(Label("Lives"), "2");
    engine::Object* effect = LifeEffect();
    ASSERT_NE(effect, nullptr);
    // As a child of the display the effect is found by FindChild and drawn with the interface.
    EXPECT_EQ(effect->parent(), &hud->object());
    EXPECT_TRUE(engine::ApproxEqual(effect->position(), label));
    EXPECT_EQ(effect->rotation(), engine::kIdentity);

    // Drawn on the interface, around the label, and gone once its emitter's duration is over.
    Frame(0.1f);
    // The draw list mixes several kinds of item, so only those holding particles are counted. Each
    // dot's centre is given a z of 0, which makes the distance a plain one in screen pixels.
    const auto& items = world.GetSubsystem<engine::UiSystem>().drawList().items;
    int dots = 0;
    for (const auto& item : items)
        if (const auto* p = std::get_if<engine::UiParticlesItem>(&item.shape))
            for (const auto& d : p->dots) {
                ++dots;
                EXPECT_LT(engine::Distance({d.centre, 0}, {label.x, label.y, 0}), 60);
            }
    EXPECT_GT(dots, 5);
    auto* emitter = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(emitter, nullptr);
    for (int i = 0; i < 4; ++i) Frame(0.1f);
    // 0.5 s after the loss the effect is still there; three more frames take it to 0.8 s, by which
    // time it must have removed itself.
    EXPECT_NE(LifeEffect(), nullptr);
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_EQ(LifeEffect(), nullptr);
}

TEST_F(HUDHandlerTest, AddedCoinsFlyAnIconFromTheDisplayToTheCounterWhichCountsUp) {
    hud->SetCoins(1000);
    hud->AddCoins(100);
    EXPECT_EQ(Label("Coins"), "1010") << "the first step runs within the call";
    engine::Object* icon = CoinIcon();
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->activeInHierarchy());
    auto* mover = icon->GetComponent<game::MoveScript>();
    // Copied by value, so both ends of the flight stay usable after the icon is destroyed.
    const engine::Vec3 from = hud->object().position(), to = hud->coinsHandler->object().position();
    EXPECT_EQ(mover->startPos, from);
    EXPECT_EQ(mover->targetPos, to);
    // Read out now because the mover goes with the icon, and the frame count is checked after
    // that.
    const float speed = mover->speed;
    EXPECT_GT(speed, 0);
    EXPECT_FLOAT_EQ(from.x, 640);  // the display fills the screen: its pivot is the centre
    EXPECT_FLOAT_EQ(from.y, 360);

    const float dt = 1.0f / 60;
    float gap = engine::Distance(from, to);
    int frames = 0;
    // The cap of 600 frames, ten seconds, ends the loop if the icon never arrives.
    while (CoinIcon() && frames < 600) {
        Frame(dt);
        ++frames;
        if (engine::Object* still = CoinIcon()) {
            float now = engine::Distance(still->position(), to);
            // The gap shrinks by a full step each frame only if the icon flies straight at the
            // counter at constant speed; a curve or easing would fail here.
            EXPECT_NEAR(gap - now, speed * dt, 0.01f) << "frame " << frames;
            gap = now;
            // Drawn where it is: the rect follows the object.
            engine::Rect r = still->GetComponent<engine::UIRect>()->ScreenRect();
            EXPECT_NEAR(r.centre().x, still->position().x, 0.01f);
        }
    }
    EXPECT_EQ(CoinIcon(), nullptr);
    // The icon goes once it is within 1 of its target, so the distance to cover is one less than
    // the whole. The tolerance of one frame allows for rounding at the end.
    EXPECT_NEAR(frames, std::ceil((engine::Distance(from, to) - 1) / (speed * dt)), 1);
    // The count-up needs nine more steps of 10 after 1010 and is over before the icon lands.
    EXPECT_EQ(Label("Coins"), "1100");
}

// A display whose designer left its references empty: each operation that needs one refuses
// with an authoring error naming the field, and changes nothing else.
TEST(HUDHandlerAuthoring, AnEmptyReferenceAbortsTheOperationThatNeedsIt) {
    engine::World world;
    // All cases share this one display, so a change left behind by any of them would show in the
    // two checks at the end.
    auto* hud = world.CreateObject("HUD")->AddComponent<game::HUDHandler>();
    struct Case {
        const char* field;
        std::function<void()> op;
    };
    // Where an operation needs several references, the field named is the one it reports first:
    // Activate names fuelHandler although the other gauges are empty too.
    const Case cases[] = {
        {"locationText", [&] { hud->SetLocation("x"); }},
        {"lives", [&] { hud->InitLives(1); }},
        {"lives", [&] { hud->SetLives(1); }},
        {"coinsHandler", [&] { hud->SetCoins(1); }},
        {"coinsHandler", [&] { hud->AddCoins(10); }},
        {"distance", [&] { hud->UpdateShipMetrics(1, 2); }},
        {"shipMetrics", [&] { hud->ActivateHUD(HUDState::ARROWS); }},
        {"shipMetrics", [&] { hud->DeActivateHUD(); }},
        {"fuelHandler", [&] { hud->StartHUD(HUDState::FUEL); }},
        {"fuelHandler", [&] { hud->FuelCollected(); }},
        {"boostHandler", [&] { hud->BoostCollected(); }},
        {"fuelHandler", [&] { hud->Activate(1, 1, 1, {}, {}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        try {
            c.op();
            // Reached only when the operation returned without throwing.
            ADD_FAILURE() << "no error";
        } catch (const engine::AuthoringError& e) {
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
    // Activate was given 1 second, so 0 here means it refused before storing its settings.
    EXPECT_EQ(hud->timerSeconds(), 0);
    // SetLives and AddCoins threw before cloning their effect or icon, so nothing was left under
    // the display.
    EXPECT_EQ(world.root(0)->childCount(), 0u);
}

}  // namespace
