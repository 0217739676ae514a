/*
 * Works out how many pixels a canvas unit takes and fits the root object to the screen with it.
 * Enabling a canvas registers it with the UiSystem and fits it at once; disabling takes it off
 * again.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactor() const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    // Blending in log space keeps the result symmetric: a screen twice as wide and half as
    // high gives 1 at a match of 0.5, not 1.25.
    float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    // On a 1600x900 screen with an 800x600 reference the ratios are 2 and 1.5: Expand gives 1.5, a
    // match of 0.5 gives about 1.73.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logW, logH));
    return std::exp2(Lerp(logW, logH, matchWidthOrHeight));
}

Rect Canvas::ScreenRect() {
    return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

void Canvas::FollowScreen() {
    Object& o = object();
    if (InsideCanvas(o)) return;
    float s = ScaleFactor();
    Vec2 centre = ScreenRect().centre();
    Vec3 scale{s, s, s};
    if (const Object* parent = o.parent()) {
        Vec3 outer = parent->lossyScale();
        // Cancels the parent's world scale: a factor of 2 under a parent scaled by 4 needs a local
        // 0.5. A parent axis of zero leaves the factor undivided.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        scale = {div(s, outer.x), div(s, outer.y), div(s, outer.z)};
    }
    o.SetPosition({centre.x, centre.y, 0});
    o.SetRotation(Quat{1, 0, 0, 0});
    o.SetLocalScale(scale);
}

void Canvas::Describe(ComponentType<Canvas>& t) {
    t.field("scaleMode", &Canvas::scaleMode)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("screenMatchMode", &Canvas::screenMatchMode)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .field("scaleFactor", &Canvas::scaleFactor)
        .field("sortOrder", &Canvas::sortOrder);
}

void Canvas::OnEnabled() {
    world().GetSubsystem<UiSystem>().Track(this);
    FollowScreen();
}

void Canvas::OnDisabled() {
    // There may be no UiSystem to leave, and disabling should not create one.
    if (auto* ui = world().FindSubsystem<UiSystem>()) ui->Untrack(this);
}

}  // namespace engine
