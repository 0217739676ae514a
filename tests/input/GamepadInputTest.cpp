// A gamepad through SDL's controller events raising the same six game events as the keys:
// buttons, the d-pad, the stick and trigger thresholds with their hysteresis, two pads at once,
// and a pad unplugged mid-press.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/EventTranslator.h"
#include "game/input/EventManager.h"
#include "tests/input/EventJournal.h"

namespace {

using Events = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

SDL_Event Button(SDL_JoystickID pad, Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

SDL_Event Axis(SDL_JoystickID pad, Uint8 axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = static_cast<Sint16>(value * 32767);
    return e;
}

SDL_Event Removed(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

class GamepadInputTest : public testing::Test {
protected:
    void SetUp() override {
        world.CreateObject("Level Controller")->AddComponent<game::EventManager>();
        world.Frame(kFrame);
    }
    // The events of one pump, then one frame: what it raised.
    Events Frame(std::vector<SDL_Event> events = {}) {
        for (const SDL_Event& e : events) translator.Handle(e);
        world.Frame(kFrame);
        return journal.Take();
    }

    engine::World world;
    engine::EventTranslator translator{world};
    test::EventJournal journal;
};

TEST_F(GamepadInputTest, ButtonsAndDpadRaiseTheKeysEvents) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        Events expected;
    };
    const std::vector<Case> cases = {
        {"A jumps", {Button(1, SDL_CONTROLLER_BUTTON_A, true)}, {"onJumpPress"}},
        {"A let go: nothing", {Button(1, SDL_CONTROLLER_BUTTON_A, false)}, {}},
        {"d-pad right shifts right", {Button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true)}, {"onTapRight"}},
        {"d-pad left shifts left",
         {Button(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false),
          Button(1, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true)},
         {"onTapLeft"}},
        {"X boosts", {Button(1, SDL_CONTROLLER_BUTTON_X, true)}, {"onBoostPress"}},
        {"X let go ends the boost", {Button(1, SDL_CONTROLLER_BUTTON_X, false)}, {"onBoostRelease"}},
        {"Start pauses", {Button(1, SDL_CONTROLLER_BUTTON_START, true)}, {"onPausePress"}},
        {"A and X together: the jump wins, as Space over Control",
         {Button(1, SDL_CONTROLLER_BUTTON_X, true), Button(1, SDL_CONTROLLER_BUTTON_A, true)},
         {"onJumpPress"}},
        {"B and Y raise nothing",
         {Button(1, SDL_CONTROLLER_BUTTON_B, true), Button(1, SDL_CONTROLLER_BUTTON_Y, true)},
         {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Frame(c.events), c.expected) << c.what;
}

TEST_F(GamepadInputTest, StickAndTriggerCountPastTheirThresholdWithoutChatter) {
    struct Step {
        float value;
        Events expected;
    };
    // The left stick along x: down at 0.5, up again only below 0.3.
    const std::vector<Step> stick = {
        {-0.4f, {}}, {-0.7f, {"onTapLeft"}}, {-0.4f, {}}, {-0.6f, {}},
        {-0.1f, {}}, {-0.8f, {"onTapLeft"}}, {0.0f, {}},  {0.9f, {"onTapRight"}}};
    for (const Step& s : stick)
        EXPECT_EQ(Frame({Axis(1, SDL_CONTROLLER_AXIS_LEFTX, s.value)}), s.expected) << "stick at " << s.value;
    const std::vector<Step> trigger = {
        {0.6f, {"onBoostPress"}}, {0.4f, {}}, {0.55f, {}}, {0.2f, {"onBoostRelease"}}};
    for (const Step& s : trigger)
        EXPECT_EQ(Frame({Axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, s.value)}), s.expected)
            << "trigger at " << s.value;
}

TEST_F(GamepadInputTest, TheBoostEndsWhenTheLastBoostInputOfAnyPadLetsGo) {
    EXPECT_EQ(Frame({Button(1, SDL_CONTROLLER_BUTTON_X, true)}), Events{"onBoostPress"});
    // A second pad's X while the first holds it: the key is already held, so nothing new.
    EXPECT_EQ(Frame({Button(2, SDL_CONTROLLER_BUTTON_X, true)}), Events{});
    EXPECT_EQ(Frame({Button(2, SDL_CONTROLLER_BUTTON_X, false)}), Events{});
    // The trigger joins in, then X lets go: the boost holds on the trigger.
    EXPECT_EQ(Frame({Axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f)}), Events{});
    EXPECT_EQ(Frame({Button(1, SDL_CONTROLLER_BUTTON_X, false)}), Events{});
    EXPECT_EQ(Frame({Axis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f)}), Events{"onBoostRelease"});
}

TEST_F(GamepadInputTest, APadUnpluggedMidBoostLetsGoOfIt) {
    EXPECT_EQ(Frame({Axis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f)}), Events{"onBoostPress"});
    EXPECT_EQ(Frame({Removed(3)}), Events{"onBoostRelease"});
    EXPECT_FALSE(world.input().GetKey(engine::Key::PadRightTrigger));
    // Plugged in again (same instance id in this test), it starts from nothing held.
    EXPECT_EQ(Frame({Axis(3, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f)}), Events{"onBoostPress"});
}

}  // namespace
