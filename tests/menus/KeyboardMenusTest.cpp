// The selection screens worked without a pointer: arrows or the d-pad move the focus, Return or
// A presses, and B or Escape goes back, as on the real scenes with a real save file.

#include <gtest/gtest.h>

#include "tests/menus/MenuWorld.h"

namespace {

using engine::Key;

class KeyboardMenus : public test::MenuWorld {
protected:
    void Tap(Key key) {
        world->input().QueueKey(key, true);
        Frames(1);
        world->input().QueueKey(key, false);
        Frames(1);
    }
    std::string Focused() {
        engine::Selectable* s = world->GetSubsystem<engine::UiSystem>().focused();
        return s ? s->object().name() : "none";
    }
    // Moves the focus with key until it is on name (at most a few presses).
    bool FocusOn(Key key, const std::string& name) {
        for (int i = 0; i < 6 && Focused() != name; ++i) Tap(key);
        return Focused() == name;
    }
};

TEST_F(KeyboardMenus, TheSelectorIsBrowsedAndPlayedByKeysAlone) {
    game::PlayerData record{};
    record.lives = 3, record.planet = 1, record.planetsUnlocked = 2;
    Open("Levels", record);
    const std::string first = Label("Canvas/PlanetName");
    Tap(Key::Down);  // shows the focus
    ASSERT_NE(Focused(), "none");
    ASSERT_TRUE(FocusOn(Key::Right, "Next")) << Focused();
    Tap(Key::Return);
    Frames(60);
    EXPECT_NE(Label("Canvas/PlanetName"), first);
    // B goes back as the back button does: to the planet of the save file, through Loading.
    Tap(Key::PadB);
    Frames(5);
    EXPECT_EQ(world->activeSceneName(), "Planet_2");
}

TEST_F(KeyboardMenus, EscapeInTheHangarIsItsBackButton) {
    game::PlayerData record{};
    record.lives = 3, record.planet = 0, record.planetsUnlocked = 1, record.jetsOwned = 1,
    record.jetsUnlocked = 1;
    Open("Jets", record);
    Tap(Key::Escape);
    Frames(5);
    EXPECT_EQ(world->activeSceneName(), "Planet_1");
}

}  // namespace
