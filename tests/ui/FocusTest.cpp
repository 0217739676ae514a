// Menus without a pointer: keys (and a gamepad's buttons, which are keys too) move a visible
// focus over the topmost panel's widgets, press the focused one on release, and back out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using engine::Key;
using Texts = std::vector<std::string>;

class FocusTest : public test::UiTest {
protected:
    FocusTest() {
        // A menu: three buttons in a column and a back button at the bottom left.
        menu = Element("Menu", {0, 0}, {600, 500});
        group = menu->AddComponent<engine::FocusGroup>();
        play = LoggingButton("Play", {0, 100}, {200, 50}, menu);
        settings = LoggingButton("Settings", {0, 0}, {200, 50}, menu);
        quit = LoggingButton("Quit", {0, -100}, {200, 50}, menu);
        back = LoggingButton("Back", {-250, -200}, {80, 40}, menu);
        group->backButton.Reset(back);
        world.Frame(kDt);
    }
    // Keys down this frame, up the next.
    void Tap(std::initializer_list<Key> keys) {
        for (Key k : keys) world.input().QueueKey(k, true);
        world.Frame(kDt);
        for (Key k : keys) world.input().QueueKey(k, false);
        world.Frame(kDt);
    }
    engine::Selectable* focused() { return ui().focused(); }
    Texts Clicks() const {
        Texts out;
        for (auto& t : log.texts())
            if (t.size() > 6 && t.substr(t.size() - 6) == " click") out.push_back(t);
        return out;
    }

    engine::Object* menu;
    engine::FocusGroup* group;
    engine::Button *play, *settings, *quit, *back;
};

TEST_F(FocusTest, TheFirstKeyShowsTheFocusThenArrowsMoveItByPlace) {
    EXPECT_EQ(focused(), nullptr);  // hidden until a key is used
    struct Step {
        Key key;
        engine::Selectable* expected;
    };
    const Step steps[] = {
        {Key::Down, play},  // shows it on the top-left widget, without moving
        {Key::Down, settings},     {Key::PadDown, quit},
        {Key::PadStickDown, back}, {Key::Down, back},   // nothing further down: it stays
        {Key::Up, quit},           {Key::Right, quit},  // nothing to the right of it
        {Key::Left, back},                              // the back button lies down and to the left
    };
    for (const Step& s : steps) {
        Tap({s.key});
        EXPECT_EQ(focused(), s.expected) << engine::KeyName(s.key);
    }
    EXPECT_EQ(Clicks(), Texts{});
}

TEST_F(FocusTest, ReturnOrAPressesOnTheKeyAndClicksOnItsRelease) {
    Tap({Key::Down});
    world.input().QueueKey(Key::PadA, true);
    world.Frame(kDt);
    EXPECT_EQ(log.texts(), (Texts{"Play press"}));  // not yet a click: A is still down
    world.input().QueueKey(Key::PadA, false);
    world.Frame(kDt);
    EXPECT_EQ(log.texts(), (Texts{"Play press", "Play release", "Play click"}));
    // Return with the focus hidden shows it and presses at once.
    ui().PointerDown(At(0, 0));
    ui().PointerUp(At(0, 0));
    world.Frame(kDt);
    EXPECT_EQ(focused(), nullptr);  // the pointer hid it
    log.Clear();
    Tap({Key::Return});
    EXPECT_EQ(Clicks(), Texts{"Play click"});
}

TEST_F(FocusTest, BBacksOutAndEscapeOnlyWhereThePanelSaysSo) {
    Tap({Key::Escape});
    EXPECT_EQ(Clicks(), Texts{});
    Tap({Key::PadB});
    EXPECT_EQ(Clicks(), Texts{"Back click"});
    group->backOnEscape = true;
    Tap({Key::Escape});
    EXPECT_EQ(Clicks(), (Texts{"Back click", "Back click"}));
    group->backButton.Reset(nullptr);
    Tap({Key::PadB});
    EXPECT_EQ(Clicks().size(), 2u);
}

TEST_F(FocusTest, TheTopmostPanelTakesTheFocusAndLockedWidgetsAreSkipped) {
    settings->SetInteractable(false);
    Tap({Key::Down});
    Tap({Key::Down});
    EXPECT_EQ(focused(), quit);  // past the locked one
    // A notice over the menu: its own button has the focus, and gives it back when it goes.
    auto* notice = Element("Notice", {0, 0}, {300, 200}, canvasObject);
    notice->AddComponent<engine::FocusGroup>();
    auto* ok = LoggingButton("Ok", {0, -50}, {100, 40}, notice);
    world.Frame(kDt);
    Tap({Key::Down});
    EXPECT_EQ(focused(), ok);
    Tap({Key::Return});
    EXPECT_EQ(Clicks(), Texts{"Ok click"});
    notice->SetActive(false);
    world.Frame(kDt);
    EXPECT_EQ(focused(), play);
}

TEST_F(FocusTest, LeftAndRightChangeAFocusedSliderAndCanBeLeftToTheGame) {
    auto* row = Element("Volume", {0, -180}, {300, 30}, menu);
    auto* slider = row->AddComponent<engine::Slider>();
    slider->SetMinValue(-80);
    slider->SetMaxValue(0);
    slider->SetValue(-40);
    group->firstSelected.Reset(slider);
    group->horizontalKeys = false;
    world.Frame(kDt);
    Tap({Key::Right});  // shows the focus on the slider
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focused()->object().name(), "Volume");
    Tap({Key::Right});
    EXPECT_FLOAT_EQ(slider->value(), -32);
    Tap({Key::PadLeft});
    Tap({Key::PadLeft});
    EXPECT_FLOAT_EQ(slider->value(), -48);
    // On a button, Left and Right do nothing where the panel leaves them to the game.
    Tap({Key::Up});
    EXPECT_EQ(focused(), quit);
    Tap({Key::Left});
    EXPECT_EQ(focused(), quit);
}

TEST_F(FocusTest, TheFocusIsDrawnAsAFrameAroundTheWidget) {
    auto bars = [&] {
        int n = 0;
        for (const auto& item : ui().drawList().items)
            if (const auto* img = std::get_if<engine::UiImageItem>(&item.shape);
                img && !item.source.get() && img->colour == group->focusColour)
                ++n;
        return n;
    };
    EXPECT_EQ(bars(), 0);
    Tap({Key::Down});
    EXPECT_EQ(bars(), 4);
}

}  // namespace
