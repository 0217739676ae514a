// The on-screen controls from their template in a running world: which buttons each layout
// shows, and presses and releases reaching the input events through the hub.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"
#include "game/input/Input.h"
#include "tests/input/EventJournal.h"

namespace {

using game::HUDState;
using Events = std::vector<std::string>;
using Names = std::set<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

class InputHandlerTest : public testing::Test {
protected:
    // Component types are registered and the content root is set before the template is
    // instantiated from them. The hub is created here but not handed to the controls, so each test
    // that expects events calls SetEventManager itself.
    void SetUp() override {
        engine::RegisterUiComponents();
        game::RegisterInputComponents();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();

        hub = world.CreateObject("Level Controller")->AddComponent<game::EventManager>();
        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        controls = world.Instantiate(engine::TemplateRef{"OnScreenControls"}, canvas)
                       ->GetComponent<game::InputHandler>();
        // The tests use this pointer without checking it. A fatal failure in SetUp makes
        // GoogleTest skip the test body.
        ASSERT_NE(controls, nullptr);
        world.Frame(kFrame);
    }
    void TearDown() override {
        // The template library and content root are reached through static calls and outlast this
        // fixture's world, so they are reset for the tests that follow.
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
        // An error logged during the test fails it even when its own expectations held.
        EXPECT_EQ(log.ErrorCount(), 0);
    }

    // Reads the state through the handler's own references, so a button counts when it and its
    // parents are active. The result is a set, so the order of the list does not matter.
    Names Visible() const {
        Names out;
        for (const engine::Ref<engine::Button>* b :
             {&controls->leftArrowButton, &controls->rightArrowButton, &controls->jumpButton,
              &controls->boostButton, &controls->pauseButton})
            if ((*b)->object().activeInHierarchy()) out.insert((*b)->object().name());
        return out;
    }
    // A pointer action on one of the controls, then a frame; returns the events raised.
    Events Pointer(const std::string& button, const std::string& action) {
        std::string error;
        // EXPECT and not ASSERT, because the fatal form needs a function returning void. After a
        // failed action the frame still runs and the caller gets whatever was raised.
        EXPECT_TRUE(engine::PointerAction(world, "Canvas/" + controls->object().name() + "/" + button, action,
                                          &error))
            << error;
        world.Frame(kFrame);
        return journal.Take();
    }

    // Declared ahead of the world, so capturing begins before the world is built.
    engine::LogCapture log;
    engine::World world;
    game::EventManager* hub = nullptr;
    game::InputHandler* controls = nullptr;
    test::EventJournal journal;
};

TEST_F(InputHandlerTest, EachLayoutShowsItsButtonsAndDeactivationHidesThemAll) {
    EXPECT_EQ(Visible(), Names{}) << "the template starts with every button hidden";
    const std::vector<std::pair<HUDState, Names>> cases = {
        {HUDState::ARROWS, {"Pause", "Left", "Right"}},
        {HUDState::JUMP, {"Pause", "Left", "Right", "Jump"}},
        {HUDState::FUEL, {"Pause", "Left", "Right", "Jump"}},
        {HUDState::FUEL_BOOST, {"Pause", "Left", "Right", "Jump", "Boost"}},
        {HUDState::FUEL_BOOST_TIMER, {"Pause", "Left", "Right", "Jump", "Boost"}},
    };
    for (const auto& [state, shown] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        controls->ActivateButtons(state);
        EXPECT_EQ(Visible(), shown);
        // Needed between rows as well as being checked: activation does not hide what an earlier
        // layout showed.
        controls->DeActivateButtons();
        EXPECT_EQ(Visible(), Names{});
    }
}

// ActivateButtons switches on what its layout needs and leaves the rest alone. After FUEL_BOOST,
// asking for ARROWS still shows all five; the three of ARROWS stand alone once DeActivateButtons
// has cleared the others.
TEST_F(InputHandlerTest, ANarrowerLayoutLeavesButtonsOfAWiderOneAsTheyWere) {
    controls->ActivateButtons(HUDState::FUEL_BOOST);
    controls->ActivateButtons(HUDState::ARROWS);
    EXPECT_EQ(Visible(), (Names{"Pause", "Left", "Right", "Jump", "Boost"}));
    controls->DeActivateButtons();
    controls->ActivateButtons(HUDState::ARROWS);
    EXPECT_EQ(Visible(), (Names{"Pause", "Left", "Right"}));
}

TEST_F(InputHandlerTest, PressesReachTheEventsOnlyOnceTheHubIsSet) {
    // The buttons are shown but no hub is set yet, so the press finds its target and raises
    // nothing.
    controls->ActivateButtons(HUDState::FUEL_BOOST_TIMER);
    EXPECT_EQ(Pointer("Left", "press"), Events{});
    // Lets the button go again, so the cases below do not start with Left still pressed.
    Pointer("Left", "release");

    controls->SetEventManager(hub);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Left", "onTapLeft"}, {"Right", "onTapRight"}, {"Jump", "onJumpPress"}, {"Pause", "onPausePress"}};
    for (const auto& [button, event] : cases) {
        EXPECT_EQ(Pointer(button, "press"), Events{event}) << button;
        EXPECT_EQ(Pointer(button, "release"), Events{}) << button << ": only the press acts";
        // A click is a press and a release in one action, so a button that acts on the press alone
        // gives one event.
        EXPECT_EQ(Pointer(button, "click"), Events{event}) << button << ": a tap is one press";
    }
}

TEST_F(InputHandlerTest, HoldingTheBoostButtonPressesOnceAndLettingGoReleasesOnce) {
    controls->SetEventManager(hub);
    controls->ActivateButtons(HUDState::FUEL_BOOST);
    EXPECT_EQ(Pointer("Boost", "press"), Events{"onBoostPress"});
    // Runs the frames directly, without a pointer action, so half a second of holding is all that
    // happens between press and release.
    for (int i = 0; i < 30; ++i) {
        world.Frame(kFrame);
        EXPECT_EQ(journal.Take(), Events{});
    }
    EXPECT_EQ(Pointer("Boost", "release"), Events{"onBoostRelease"});
    // Boost acts on both edges, so one click gives both events, in that order, within a single
    // call.
    EXPECT_EQ(Pointer("Boost", "click"), (Events{"onBoostPress", "onBoostRelease"}));
}

TEST_F(InputHandlerTest, PressesWorkWhileTimeIsStoppedAndHiddenButtonsCannotBePressed) {
    controls->SetEventManager(hub);
    controls->ActivateButtons(HUDState::ARROWS);
    world.SetTimeScale(0);
    EXPECT_EQ(Pointer("Pause", "click"), Events{"onPausePress"});

    std::string error;
    // Called directly because the fixture's Pointer expects success. ARROWS does not show Boost,
    // so the action must be refused and return false.
    EXPECT_FALSE(
        engine::PointerAction(world, "Canvas/" + controls->object().name() + "/Boost", "press", &error));
    EXPECT_EQ(journal.Take(), Events{});
}

TEST_F(InputHandlerTest, ScriptedPressesDriveTheControls) {
    controls->SetEventManager(hub);
    controls->ActivateButtons(HUDState::FUEL_BOOST);
    const std::string path = "Canvas/" + controls->object().name();
    engine::InputScript script;
    // Gives the script the same function that the fixture's Pointer calls, so its press and
    // release lines act on buttons by path.
    script.SetPointer(engine::PointerAction);
    std::string error;
    ASSERT_TRUE(script.Parse("1 press " + path + "/Right\n2 release " + path + "/Right\n3 press " + path +
                                 "/Boost\n6 release " + path + "/Boost\n",
                             &error))
        << error;
    Events all;
    // Frames 0 to 7 cover the last script line, at 6, with one frame to spare.
    for (long f = 0; f < 8; ++f) {
        ASSERT_TRUE(script.Apply(world, f, &error)) << error;
        world.Frame(kFrame);
        // Events are pooled over the frames, so the final check covers their order and number and
        // not the frame of each.
        for (auto& e : journal.Take()) all.push_back(e);
    }
    // Four script lines give three events, since letting go of Right raises nothing. Boost is held
    // from frame 3 to 6 and adds one press and one release.
    EXPECT_EQ(all, (Events{"onTapRight", "onBoostPress", "onBoostRelease"}));
}

}  // namespace
