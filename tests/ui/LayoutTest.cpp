/*
 * Checks where UIRect puts elements on the screen, by way of canvas scaling, anchors, pivot, local
 * scale and a position given directly in pixels. The constructor replaces the fixture's
 * one-pixel-per-unit canvas with one that scales from an 800x600 reference, so expected values are
 * canvas units times that scale. The tests change the screen size, canvas or rect and then read
 * ScreenRect back in pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using engine::Rect;
using engine::Vec2;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class LayoutTest : public test::UiTest {
protected:
    LayoutTest() {
        canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {800, 600};
    }
};

TEST_F(LayoutTest, CanvasScalesARectWithTheScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
        engine::ScreenMatchMode mode = engine::ScreenMatchMode::MatchWidthOrHeight;
    };
    // With a match of 0.5 the width ratio 2 and height ratio 1 blend to 2^0.5. Expand takes the
    // smaller ratio: 2520/800 is 3.15 and 1080/600 is 1.8, so 1.8.
    const Case cases[] = {
        {800, 600, 0.5f, 1},          // the reference size itself
        {1600, 1200, 0.5f, 2},        // twice as big both ways
        {1600, 600, 0, 2},            // follows the width
        {1600, 600, 1, 1},            // follows the height
        {1600, 600, 0.5f, 1.41421f},  // halfway, blended in log space
        // Expand keeps the whole reference on the screen, whatever the match.
        {2520, 1080, 0, 1.8f, engine::ScreenMatchMode::Expand},
        {1024, 768, 1, 1.28f, engine::ScreenMatchMode::Expand},
        {600, 900, 0.5f, 0.75f, engine::ScreenMatchMode::Expand},
    };
    auto* panel = Element("Panel", {100, 50}, {200, 100});
    auto* rect = panel->GetComponent<engine::UIRect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        engine::Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        canvas->screenMatchMode = c.mode;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f);
        float s = c.scale;
        Vec2 centre{c.width / 2.0f + 100 * s, c.height / 2.0f + 50 * s};
        // The offset equals half the size, so the lower-left corner stays on the screen's centre
        // at any scale.
        ExpectRect(rect->ScreenRect(), {centre.x - 100 * s, centre.y - 50 * s, 200 * s, 100 * s});
    }
}

TEST_F(LayoutTest, AnchorsPivotAndScalePlaceChildren) {
    engine::Screen::SetSize(1600, 1200);  // two pixels per unit
    // Bottom-left corner of the screen, 10 units in.
    auto* corner = Element("Corner", {10, 10}, {100, 40});
    auto* cr = corner->GetComponent<engine::UIRect>();
    cr->anchorMin = cr->anchorMax = cr->pivot = {0, 0};
    ExpectRect(cr->ScreenRect(), {20, 20, 200, 80});

    // Stretched inside it with 5 units of margin all round.
    auto* inset = Element("Inset", {0, 0}, {-10, -10}, corner);
    auto* ir = inset->GetComponent<engine::UIRect>();
    ir->anchorMin = {0, 0};
    // With anchors on opposite corners the size is added to the parent's: 100 - 10 = 90 units, or
    // 180 pixels.
    ir->anchorMax = {1, 1};
    ExpectRect(ir->ScreenRect(), {30, 30, 180, 60});

    // Growing the corner grows its children around its pivot.
    corner->SetLocalScale({1.5f, 1.5f, 1});
    ExpectRect(cr->ScreenRect(), {20, 20, 300, 120});
    // The inset began 10 pixels from the pivot at 20, so 1.5 times that puts it at 35.
    ExpectRect(ir->ScreenRect(), {35, 35, 270, 90});
}

TEST_F(LayoutTest, SetScreenPositionPutsThePivotOnThePoint) {
    engine::Screen::SetSize(1600, 1200);
    auto* group = Element("Group", {-100, 30}, {300, 300});
    auto* crosshair = Element("Crosshair", {7, 7}, {20, 20}, group);
    auto* r = crosshair->GetComponent<engine::UIRect>();
    // The point is in pixels, so the group's offset and the old {7, 7} must not show in the
    // result.
    r->SetScreenPosition({333, 444});
    Rect placed = r->ScreenRect();
    EXPECT_NEAR(placed.centre().x, 333, 1e-3f);
    EXPECT_NEAR(placed.centre().y, 444, 1e-3f);
    EXPECT_NEAR(placed.width, 40, 1e-3f);
}

}  // namespace
