#pragma once
// The root of an interface: widgets below it are laid out on the screen and drawn over the 3D
// scene. Layout sizes are in canvas units; the canvas says how many pixels one unit is.

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
// How ScaleWithScreenSize meets a screen of another shape than the reference: blend the width's
// and the height's scale (matchWidthOrHeight), or take the smaller, so that the canvas is at
// least the reference size both ways and a layout made for it is never cut off (Expand).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas final : public Component {
public:
    STARLANE_COMPONENT(Canvas);

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{800, 600};  // the screen size at which one unit is one pixel
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;  // 0 follows the width, 1 the height, between blends
    float scaleFactor = 1;         // pixels per unit in ConstantPixelSize
    int sortOrder = 0;             // higher canvases draw over lower ones

    // Pixels per canvas unit at the current screen size.
    float ScaleFactor() const;
    // The whole screen, in pixels.
    static Rect ScreenRect();
    // A canvas that is not inside another sits at the screen's centre, unrotated, scaled by its
    // pixels per unit, so the world positions of the objects in it are screen pixels.
    void FollowScreen();

    static void Describe(ComponentType<Canvas>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::CanvasScaleMode, "ConstantPixelSize", "ScaleWithScreenSize");
STARLANE_ENUM_NAMES(engine::ScreenMatchMode, "MatchWidthOrHeight", "Expand");
