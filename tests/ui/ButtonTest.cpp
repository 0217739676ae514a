/*
 * Checks a button's press, release and click from two sides: actions sent by object path, and
 * pointer events at a place on the canvas. LoggingButton's bindings write a line for each event,
 * so many tests compare the captured log with an exact sequence. Pointer events are followed by a
 * world frame before their effect is read. The rest covers the order of click callbacks, how state
 * colours combine with the game's own, and a held button that is disabled or hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using Texts = std::vector<std::string>;

class ButtonTest : public test::UiTest {
protected:
    // The path is fixed, so the button under test has to be named B and sit directly under Canvas.
    // An action the button ignores still returns true, as the test with a disabled button relies
    // on.
    bool Act(const char* action) {
        std::string error;
        bool ok = engine::PointerAction(world, "Canvas/B", action, &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // Lines other than the core's notes about ignored pointer actions.
    Texts Widgets() const {
        Texts out;
        for (auto& t : log.texts())
            if (t.rfind("Pointer ", 0) != 0) out.push_back(t);
        return out;
    }
};

TEST_F(ButtonTest, PressReleaseAndClickFireTheirBindings) {
    LoggingButton("B", {0, 0}, {100, 50});
    // By path as a finger: lifted over what it pressed it clicks, lifted elsewhere it does not.
    Act("press");
    Act("release");
    Act("press");
    // Cancel ends the press without a click; the click action after it goes through press and
    // release by itself, which gives the last three lines.
    Act("cancel");
    Act("click");
    EXPECT_EQ(Widgets(), (Texts{"B press", "B release", "B click", "B press", "B release", "B press",
                                "B release", "B click"}));

    log.Clear();
    ui().PointerDown(At(10, 10));
    world.Frame(kDt);
    EXPECT_EQ(Widgets(), (Texts{"B press"}));
    ui().PointerUp(At(10, 10));
    world.Frame(kDt);
    EXPECT_EQ(Widgets(), (Texts{"B press", "B release", "B click"}));
}

TEST_F(ButtonTest, AReleaseWithoutAPressIsNotARelease) {
    LoggingButton("B", {0, 0}, {100, 50});
    Act("release");
    ui().PointerUp(At(0, 0));
    world.Frame(kDt);
    EXPECT_EQ(Widgets(), Texts{});
}

TEST_F(ButtonTest, NonInteractableButtonIgnoresThePointer) {
    auto* b = LoggingButton("B", {0, 0}, {100, 50});
    b->SetInteractable(false);
    Act("press");
    Act("release");
    Act("click");
    Tap(At(0, 0));
    EXPECT_EQ(Widgets(), Texts{});
    EXPECT_EQ(b->graphic()->drawColour(), b->disabledColour);

    b->SetInteractable(true);
    Tap(At(0, 0));
    EXPECT_EQ(Widgets(), (Texts{"B press", "B release", "B click"}));
    EXPECT_EQ(b->graphic()->drawColour(), b->normalColour);
}

TEST_F(ButtonTest, BoundCallbacksRunInListOrderThenCodeListeners) {
    auto* b = AddButton("B", {0, 0}, {100, 50});
    auto* holder = world.CreateObject("Messages");
    for (const char* text : {"first", "second", "third"}) {
        auto* m = world.CreateObject(text, holder)->AddComponent<engine::LogMessage>();
        m->message = text;
        b->onClick.bound.Add(m, "Log");
    }
    struct Listener {
        void Clicked() { engine::Log::Info("code"); }
    } listener;
    // The button is handed the address of a local, so the clicks have to happen before the test
    // returns.
    b->onClick.AddListener(&listener, &Listener::Clicked);
    Act("click");
    // A bound target that is gone is skipped.
    world.DestroyImmediate(world.FindPath("Messages/second"));
    Act("click");
    EXPECT_EQ(Widgets(), (Texts{"first", "second", "third", "code", "first", "third", "code"}));
}

TEST_F(ButtonTest, HeldButtonShowsItsPressedColourAndKeepsTheGameColour) {
    auto* b = LoggingButton("B", {0, 0}, {100, 50});
    auto* image = b->object().GetComponent<engine::Image>();
    image->colour = {0, 1, 0, 1};
    ui().PointerDown(At(0, 0));
    world.Frame(kDt);
    EXPECT_TRUE(b->pressed());
    // The state's tint multiplies the image's colour and leaves image->colour alone, so the green
    // comes back on release.
    EXPECT_EQ(image->drawColour(), engine::Multiply({0, 1, 0, 1}, b->pressedColour));
    ui().PointerUp(At(0, 0));
    world.Frame(kDt);
    EXPECT_EQ(image->drawColour(), (engine::Colour{0, 1, 0, 1}));
}

// A button's label and icon show its state with it; a widget of their own keeps its look.
TEST_F(ButtonTest, TintingChildrenReachesLabelAndIconButNotANestedWidget) {
    auto* b = LoggingButton("B", {0, 0}, {100, 50});
    b->tintChildren = true;
    b->disabledColour = {0.5f, 0.5f, 0.5f, 0.4f};
    auto* icon = Element("Icon", {0, 0}, {20, 20}, &b->object())->AddComponent<engine::Image>();
    auto* label = Element("Label", {0, 0}, {20, 20}, &icon->object())->AddComponent<engine::Text>();
    // Both lie over the button's centre, where the press lands; out of the hit test, they leave it
    // to the button.
    icon->raycastTarget = label->raycastTarget = false;
    // Inner covers x 35 to 45 and y 15 to 25, clear of the press at (0, 0).
    auto* inner = AddButton("Inner", {40, 20}, {10, 10}, &b->object());
    auto* innerImage = inner->object().GetComponent<engine::Image>();
    ui().PointerDown(At(0, 0));
    world.Frame(kDt);
    EXPECT_EQ(icon->tint(), b->pressedColour);
    EXPECT_EQ(label->tint(), b->pressedColour);
    EXPECT_EQ(innerImage->tint(), inner->normalColour);
    ui().PointerUp(At(0, 0));
    world.Frame(kDt);
    b->SetInteractable(false);
    // No frame has run since SetInteractable, so the tint has to reach the children within that
    // call.
    EXPECT_EQ(label->drawColour(), engine::Multiply(label->colour, b->disabledColour));
    b->SetInteractable(true);
    EXPECT_EQ(icon->tint(), b->normalColour);
}

TEST_F(ButtonTest, ButtonMadeNonInteractableWhileHeldStillGetsItsRelease) {
    auto* b = LoggingButton("B", {0, 0}, {100, 50});
    ui().PointerDown(At(0, 0));
    world.Frame(kDt);
    b->SetInteractable(false);
    // The finger lifts over a disabled button: the press is paired with its release, but no click
    // follows.
    ui().PointerUp(At(0, 0));
    world.Frame(kDt);
    EXPECT_EQ(Widgets(), (Texts{"B press", "B release"}));
}

TEST_F(ButtonTest, ButtonHiddenWhileHeldGetsNoRelease) {
    auto* b = LoggingButton("B", {0, 0}, {100, 50});
    ui().PointerDown(At(0, 0));
    world.Frame(kDt);
    // Hiding drops the press silently, so a listener can't count on a release for every press.
    b->object().SetActive(false);
    ui().PointerUp(At(0, 0));
    world.Frame(kDt);
    b->object().SetActive(true);
    EXPECT_FALSE(b->pressed());
    EXPECT_EQ(Widgets(), (Texts{"B press"}));
}

}  // namespace
