/*
 * Checks how a slider turns values from code, from the pointer and from scripted actions into a
 * stored value, a fill amount and change notices. The fixture links a 200-unit-wide slider to a
 * horizontal fill image and records each notice in changes, so a test can tell a stored value from
 * an announced one. Pointer tests run a frame before they read the value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"

namespace {

class SliderTest : public test::UiTest {
protected:
    SliderTest() {
        auto* o = Element("Slider", {0, 0}, {200, 20});
        o->AddComponent<engine::Image>();
        slider = o->AddComponent<engine::Slider>();
        auto* fillObject = Element("Fill", {0, 0}, {0, 0}, o);
        fill = fillObject->AddComponent<engine::Image>();
        fill->fillMethod = engine::FillMethod::Horizontal;
        slider->fillImage = fill;
        slider->onValueChanged.AddListener(this, &SliderTest::Changed);
    }
    void Changed(float v) { changes.push_back(v); }

    engine::Slider* slider;
    engine::Image* fill;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueIsKeptWithinTheRangeAndRounded) {
    struct Case {
        float min, max;
        bool whole;
        float set, stored;
    };
    // Halves round to the even number, so 2.5 gives 2 and 3.5 gives 4. In the last row the range
    // is a single point, and any value set ends up there.
    const Case cases[] = {
        {0, 100, false, 50, 50},         {0, 100, false, 130, 100}, {0, 100, false, -4, 0},
        {-80, 0, false, -20.5f, -20.5f}, {0, 10, true, 3.4f, 3},    {0, 10, true, 2.5f, 2},
        {0, 10, true, 3.5f, 4},          {0, 10, true, 12.7f, 10},  {5, 5, false, 9, 5},
    };
    // One slider goes through the whole table, so a row starts from the range of the row before.
    // The minimum is set first, and no row's minimum lies above the previous row's maximum.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "[" << c.min << ", " << c.max << "] whole " << c.whole << " set " << c.set);
        slider->SetMinValue(c.min);
        slider->SetMaxValue(c.max);
        slider->SetWholeNumbers(c.whole);
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.stored);
    }
}

TEST_F(SliderTest, ValueChangedFiresOnlyOnARealChange) {
    slider->SetMaxValue(100);
    slider->SetValue(50);
    slider->SetValue(50);   // same value: nothing
    slider->SetValue(130);  // stored as 100
    slider->SetValue(100);  // already 100: nothing
    slider->SetValueWithoutNotify(20);
    slider->SetMaxValue(10);  // the new range moves the value to 10
    slider->SetMinValue(0);   // no change
    // The 20 is missing because it was set silently, but it was stored: that is why lowering the
    // maximum to 10 moves the value and sends a notice.
    EXPECT_EQ(changes, (std::vector<float>{50, 100, 10}));
}

TEST_F(SliderTest, FuelBarSetUpOrderGivesFiftyOfAHundred) {
    // Maximum first, then value, then minimum: the value is never squeezed by the old range.
    slider->SetMaxValue(100);
    slider->SetValue(50);
    slider->SetMinValue(0);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.5f);
    // 50 - 60 is -10, which is kept at the minimum, so the fill empties as well.
    slider->SetValue(slider->value() - 60);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0);
}

TEST_F(SliderTest, DraggingThePointerSetsTheValue) {
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // The slider spans x 540..740 on the screen.
    ui().PointerDown(At(-50, 0));  // a quarter along
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(slider->value(), 2);  // 2.5 rounds to even
    ui().PointerMove(At(60, 200));        // off the slider vertically still drags
    world.Frame(kDt);
    // x 60 is 700 on the screen, and (700 - 540) / 200 of the range 0..10 is 8.
    EXPECT_FLOAT_EQ(slider->value(), 8);
    ui().PointerMove(At(500, 0));  // past the end
    ui().PointerUp(At(500, 0));
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    ui().PointerMove(At(-100, 0));  // released: no longer follows
    world.Frame(kDt);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(changes, (std::vector<float>{2, 8, 10}));
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointerButNotCode) {
    slider->SetMaxValue(10);
    slider->SetInteractable(false);
    // x 90 lies 0.95 along the slider and would give 9.5, so a value of 0 shows that the press was
    // ignored.
    ui().PointerDown(At(90, 0));
    ui().PointerUp(At(90, 0));
    world.Frame(kDt);
    std::string error;
    // The ignored click still returns true, as it is no error for a script.
    EXPECT_TRUE(engine::PointerAction(world, "Canvas/Slider", "click", &error)) << error;
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(4);
    EXPECT_FLOAT_EQ(slider->value(), 4);
}

TEST_F(SliderTest, ScriptedPressWithoutAPositionLeavesTheValue) {
    slider->SetMaxValue(10);
    slider->SetValue(3);
    std::string error;
    // A scripted press has no point on the slider to work a value from, so only the pressed state
    // changes.
    ASSERT_TRUE(engine::PointerAction(world, "Canvas/Slider", "press", &error)) << error;
    EXPECT_TRUE(slider->pressed());
    ASSERT_TRUE(engine::PointerAction(world, "Canvas/Slider", "release", &error)) << error;
    EXPECT_FALSE(slider->pressed());
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

}  // namespace
