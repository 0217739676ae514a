#pragma once
// The mouse cursor: visible or not, and an optional image with its hot spot. The platform
// layer reads this each frame and applies it to the system cursor (or draws it in software).

#include <string>

#include "engine/math/Math.h"

namespace engine {

enum class CursorMode { Auto, ForceSoftware };

class Cursor {
public:
    static bool visible();
    static void SetVisible(bool visible);

    // An empty image name restores the system's own cursor.
    static void SetCursor(std::string image, Vec2 hotSpot, CursorMode mode = CursorMode::Auto);
    static const std::string& image();
    static Vec2 hotSpot();
    static CursorMode mode();

    // Back to a visible system cursor.
    static void Reset();
};

}  // namespace engine
