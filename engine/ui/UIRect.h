#pragma once
// The layout of one interface element inside its parent's rectangle (or the canvas).
// Anchors are fractions of the parent rect; when both anchors coincide, sizeDelta is the size,
// otherwise it is added to the stretch between them. anchoredPosition moves the pivot away from
// the anchor point. Both are in canvas units. The object's local scale x and y scale the rect
// around its pivot, and everything below it.
//
// Inside a canvas the object's world position follows its rect: the pivot, in screen pixels,
// at z 0 (the canvas object sits at the screen's centre, scaled by its pixels per unit). So an
// effect can be cloned at a label and an icon flown from one label to another in world space.
// It works both ways: moving the object (SetPosition, a mover, an animation) moves the rect, as
// a change of anchoredPosition would; the next placement picks the move up. A rect is placed
// when it is enabled (components after it on the object see where it is) and by the interface
// system at the start of every frame and before the interface is drawn.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// A laid-out rect and the pixels per canvas unit that its children inherit.
struct UiLayout {
    Rect rect;
    Vec2 scale{1, 1};
};

class UIRect final : public Component {
public:
    STARLANE_COMPONENT(UIRect);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Where the element is on the screen now, in pixels.
    Rect ScreenRect() const;
    // Moves the element so that its pivot is at a screen point (a crosshair following the pointer).
    void SetScreenPosition(Vec2 screenPoint);

    // The layout of this rect inside a parent's layout.
    UiLayout Place(const UiLayout& parent) const;

    // Takes up a move of the object since the last placement, then puts the object at the
    // pivot. Returns the rect's layout. Does nothing outside a canvas.
    UiLayout FollowLayout(const UiLayout& parent);

    static void Describe(ComponentType<UIRect>& t);

protected:
    void OnEnabled() override;

private:
    Vec3 placedLocal_{0, 0, 0};  // the local position this rect last gave its object
    bool placed_ = false;
};

// The layout an object's children are placed in: its own rect if it has one, the screen if it is
// a canvas, else its parent's. Objects outside any canvas use the screen at one pixel per unit.
UiLayout LayoutOf(const Object& object);

// Whether the object lies inside a canvas (below the canvas object, not the canvas itself).
bool InsideCanvas(const Object& object);

// Places the canvas object and every active rect below it (see UIRect).
void FollowLayouts(Canvas& canvas);

}  // namespace engine
