// A planet played without a pointer: the main menu, its settings, the station's hint and the
// pause menu answer the arrows and Return, or a gamepad's d-pad, A, B and Start.

#include "engine/ui/UiSystem.h"
#include "tests/levelflow/PlanetFlight.h"

namespace test {
namespace {

using engine::Key;

class KeyboardPlanet : public PlanetFlight {
protected:
    std::string Focused() {
        engine::Selectable* s = world->GetSubsystem<engine::UiSystem>().focused();
        return s ? s->object().name() : "none";
    }
    // Moves the focus with key until it is on name; false if it never gets there.
    bool FocusOn(Key key, const std::string& name) {
        for (int i = 0; i < 8 && Focused() != name; ++i) Tap(key);
        return Focused() == name;
    }
};

TEST_F(KeyboardPlanet, TheMenuSettingsHintAndPauseAnswerKeysAlone) {
    Start(Record(3, 0));
    ASSERT_TRUE(UntilActive("Canvas/MainMenu/Play", 10));

    Tap(Key::Down);  // the first key shows the focus
    ASSERT_TRUE(FocusOn(Key::Down, "Settings")) << Focused();
    Tap(Key::Return);
    ASSERT_TRUE(UntilActive("Canvas/SettingsMenu/Back", 10));
    // B is the settings' back button (Escape stays the game's pause key, the exit question here).
    Tap(Key::PadB);
    ASSERT_TRUE(Until([&] { return !Active("Canvas/SettingsMenu"); }, 10));
    EXPECT_TRUE(Active("Canvas/MainMenu/Play"));
    EXPECT_EQ(Controller().levelState, State::MAIN_MENU);

    ASSERT_TRUE(FocusOn(Key::Up, "Play")) << Focused();
    Tap(Key::Return);
    ASSERT_TRUE(UntilActive("Canvas/ArrowsHint/Start", 60 * 20));
    // A hint has one button: A presses it without moving the focus first.
    Tap(Key::PadDown);
    Tap(Key::PadA);
    ASSERT_TRUE(UntilLogged("Start Ship()", 60 * 5));
    EXPECT_EQ(Controller().levelState, State::PLAY);

    Frames(30);
    Tap(Key::PadStart);
    ASSERT_TRUE(UntilActive("Canvas/PauseMenu/Resume", 10));
    EXPECT_EQ(Controller().levelState, State::PAUSE);
    // Left and Right stay the jet's keys here: only Up and Down move the focus.
    Tap(Key::Right);
    EXPECT_EQ(Focused(), "none");
    Tap(Key::Down);
    ASSERT_TRUE(FocusOn(Key::Up, "Resume")) << Focused();
    Tap(Key::Return);
    ASSERT_TRUE(Until([&] { return Controller().levelState == State::PLAY; }, 10));
    EXPECT_FALSE(Active("Canvas/PauseMenu"));
    const float z = Z();
    Frames(30);
    EXPECT_GT(Z(), z) << "the jet flies on after the pause";
}

}  // namespace
}  // namespace test
