#include "engine/ui/UIRect.h"

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiLayout UIRect::Place(const UiLayout& parent) const {
    const Rect& p = parent.rect;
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

void UIRect::Describe(ComponentType<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("anchoredPosition", &UIRect::anchoredPosition)
        .field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace engine
