/*
 * Checks which widget receives a press, release or click when widgets overlap, are switched off,
 * are covered or sit on different canvases. The buttons write each event to the captured log, so a
 * test sends pointer calls, runs a frame and compares the logged texts in order. Clicks() narrows
 * the log to clicks where presses and releases don't matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"

namespace {

using Texts = std::vector<std::string>;

class PointerDispatchTest : public test::UiTest {
protected:
    PointerDispatchTest() {
        // A and B overlap on x -20..50; B is the later sibling, so it lies on top.
        a = LoggingButton("A", {0, 0}, {100, 100});
        b = LoggingButton("B", {70, 0}, {100, 100});
    }
    // The length test comes first because size() - 6 would wrap round for a shorter text.
    Texts Clicks() const {
        Texts out;
        for (auto& t : log.texts())
            if (t.size() > 6 && t.compare(t.size() - 6, 6, " click") == 0) out.push_back(t);
        return out;
    }
    engine::Button* a;
    engine::Button* b;
};

TEST_F(PointerDispatchTest, TopmostWidgetUnderThePointerTakesIt) {
    struct Case {
        const char* what;
        float x;
        const char* clicked;  // null: nothing
    };
    // B is 100 wide around 70, so x 20 is its left edge and still counts as inside.
    const Case cases[] = {
        {"only A", -40, "A click"},
        {"both, B on top", 20, "B click"},
        {"only B", 100, "B click"},
        {"neither", 300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Tap(At(c.x, 0));
        // The null is tested first, as a std::string cannot be built from a null pointer.
        EXPECT_EQ(Clicks(), c.clicked ? Texts{c.clicked} : Texts{});
    }
}

TEST_F(PointerDispatchTest, InactiveWidgetIsSkippedAndNonInteractableOneBlocks) {
    b->object().SetActive(false);
    Tap(At(20, 0));
    EXPECT_EQ(Clicks(), Texts{"A click"});
    EXPECT_EQ(ui().HitTest(At(20, 0)), &a->object());

    b->object().SetActive(true);
    b->SetInteractable(false);
    log.Clear();
    Tap(At(20, 0));
    // What the player sees on top is what they press: a disabled button does not pass it on.
    EXPECT_EQ(log.texts(), Texts{});
    EXPECT_EQ(ui().HitTest(At(20, 0)), &b->object());
}

TEST_F(PointerDispatchTest, LabelsPassThePressToTheirButtonAndPanelsBlock) {
    auto* label = Element("Label", {0, 0}, {100, 100}, &a->object());
    label->AddComponent<engine::Text>()->text = "A";
    Tap(At(-40, 0));
    EXPECT_EQ(Clicks(), Texts{"A click"});

    log.Clear();
    // The panel spans x -300..300 and comes after both buttons, so it covers both taps. It has an
    // image but nothing to press, and HitTest answers null for that just as it would for empty
    // space.
    Element("Panel", {0, 0}, {600, 400})->AddComponent<engine::Image>();
    Tap(At(-40, 0));
    Tap(At(100, 0));
    EXPECT_EQ(log.texts(), Texts{});
    EXPECT_EQ(ui().HitTest(At(-40, 0)), nullptr);
}

// The press ties the pointer to A until release. Letting go over B therefore still releases A,
// clicks neither, and sends B nothing.
TEST_F(PointerDispatchTest, ReleaseGoesToThePressedWidgetAndClicksOnlyOverIt) {
    ui().PointerDown(At(-40, 0));
    ui().PointerMove(At(100, 0));
    ui().PointerUp(At(100, 0));
    world.Frame(kDt);
    EXPECT_EQ(log.texts(), (Texts{"A press", "A release"}));
}

TEST_F(PointerDispatchTest, TouchesAreTrackedApart) {
    ui().PointerDown(At(-40, 0), 1);  // one finger holds A
    ui().PointerDown(At(100, 0), 2);  // another taps B
    ui().PointerUp(At(100, 0), 2);
    world.Frame(kDt);
    // Finger 2 has already released and clicked B, which must not end finger 1's hold on A.
    EXPECT_TRUE(ui().PointerHeld(1));
    EXPECT_TRUE(a->pressed());
    ui().PointerUp(At(-40, 0), 1);
    world.Frame(kDt);
    EXPECT_EQ(log.texts(), (Texts{"A press", "B press", "B release", "B click", "A release", "A click"}));
    EXPECT_FALSE(ui().PointerHeld(1));
}

TEST_F(PointerDispatchTest, CancelledTouchReleasesWithoutAClick) {
    ui().PointerDown(At(-40, 0), 3);
    // The pointer is still over A here, so an ordinary release would have clicked.
    ui().PointerCancel(3);
    world.Frame(kDt);
    EXPECT_EQ(log.texts(), (Texts{"A press", "A release"}));
}

TEST_F(PointerDispatchTest, HigherSortOrderCanvasLiesOnTop) {
    // Made after the first canvas in the hierarchy, but drawn below it.
    auto* low = world.CreateObject("Low");
    low->AddComponent<engine::Canvas>()->sortOrder = -1;
    // Both buttons lie under the tap at -40, so only the sort order decides which one gets it.
    LoggingButton("Under", {-40, 0}, {50, 50}, low);
    Tap(At(-40, 0));
    EXPECT_EQ(Clicks(), Texts{"A click"});

    log.Clear();
    low->GetComponent<engine::Canvas>()->sortOrder = 5;
    Tap(At(-40, 0));
    EXPECT_EQ(Clicks(), Texts{"Under click"});
}

TEST_F(PointerDispatchTest, MousePointerMovesTheInputPointer) {
    // Without an id the call stands for the mouse, the one pointer whose position reaches the
    // world's input.
    ui().PointerMove({12, 34});
    ui().PointerDown({56, 78}, 4);  // a touch does not
    world.Frame(kDt);
    EXPECT_EQ(world.input().pointerPosition(), (engine::Vec2{12, 34}));
}

}  // namespace
