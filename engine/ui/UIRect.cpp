/*
 * Turns anchors, pivots and offsets into screen rectangles, and keeps objects' world positions in
 * step with them. LayoutOf climbs to the outermost canvas and places rects on the way back, while
 * FollowTree goes down and hands each layout to the children. Both rely on Place, which changes
 * nothing.
 */
#include "engine/ui/UIRect.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiLayout UIRect::Place(const UiLayout& parent) const {
    const Rect& p = parent.rect;
    // With a parent rect of 800 by 600 at the origin, scale 2, anchors and pivot at 0.5,
    // anchoredPosition (10, 0) and sizeDelta (100, 50), the size is 200 by 100, the pivot lands at
    // (420, 300) and the corner at (320, 250). The object's own scale changes the size but not the
    // pivot point.
    Vec2 boxMin = p.min() + p.size() * anchorMin;
    Vec2 boxSize = p.size() * (anchorMax - anchorMin);
    Vec2 own{object().localScale().x, object().localScale().y};
    Vec2 size = (boxSize + sizeDelta * parent.scale) * own;
    Vec2 pivotAt = boxMin + boxSize * pivot + anchoredPosition * parent.scale;
    Vec2 min = pivotAt - size * pivot;
    return {{min.x, min.y, size.x, size.y}, parent.scale * own};
}

UiLayout LayoutOf(const Object& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    const Object* parent = object.parent();
    // Nested canvases lay out like any other element of the canvas they sit in.
    if (canvas && !(parent && parent->GetComponentInParent<Canvas>())) {
        float s = canvas->ScaleFactor();
        return {Canvas::ScreenRect(), {s, s}};
    }
    UiLayout outer = parent ? LayoutOf(*parent) : UiLayout{Canvas::ScreenRect(), {1, 1}};
    const auto* rect = object.GetComponent<UIRect>();
    return rect ? rect->Place(outer) : outer;
}

Rect UIRect::ScreenRect() const { return LayoutOf(object()).rect; }

void UIRect::SetScreenPosition(Vec2 screenPoint) {
    const Object* parent = object().parent();
    UiLayout outer = parent ? LayoutOf(*parent) : UiLayout{Canvas::ScreenRect(), {1, 1}};
    if (outer.scale.x == 0 || outer.scale.y == 0) return;
    UiLayout here = Place(outer);
    Vec2 pivotAt = here.rect.min() + here.rect.size() * pivot;
    anchoredPosition += (screenPoint - pivotAt) / outer.scale;
}

bool InsideCanvas(const Object& object) {
    const Object* parent = object.parent();
    return parent && parent->GetComponentInParent<Canvas>();
}

UiLayout UIRect::FollowLayout(const UiLayout& parent) {
    Object& o = object();
    if (!InsideCanvas(o)) return Place(parent);
    // Local positions are compared, so a parent's move alone does not count as a move of this
    // object.
    if (placed_ && o.localPosition() != placedLocal_ && parent.scale.x != 0 && parent.scale.y != 0) {
        // Moved since it was placed: the pivot goes where the object was put.
        UiLayout was = Place(parent);
        Vec3 at = o.position();
        // Pixels become canvas units: a move of 30 pixels at scale 2 adds 15.
        anchoredPosition += (Vec2{at.x, at.y} - (was.rect.min() + was.rect.size() * pivot)) / parent.scale;
    }
    UiLayout here = Place(parent);
    Vec2 pivotAt = here.rect.min() + here.rect.size() * pivot;
    o.SetPosition({pivotAt.x, pivotAt.y, 0});
    placedLocal_ = o.localPosition();
    placed_ = true;
    return here;
}

void UIRect::OnEnabled() {
    if (InsideCanvas(object())) FollowLayout(LayoutOf(*object().parent()));
}

namespace {
void FollowTree(Object& o, const UiLayout& layout) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Object& child = *o.child(i);
        if (!child.activeSelf()) continue;
        auto* rect = child.GetComponent<UIRect>();
        FollowTree(child, rect ? rect->FollowLayout(layout) : layout);
    }
}
}  // namespace

void FollowLayouts(Canvas& canvas) {
    // The canvas object goes first, because world positions below it are set relative to where it
    // stands.
    canvas.FollowScreen();
    FollowTree(canvas.object(), LayoutOf(canvas.object()));
}

void UIRect::Describe(ComponentType<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("anchoredPosition", &UIRect::anchoredPosition)
        .field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace engine
