#pragma once
// Keeps the window's cursor image in step with the one the game asked for (engine::Cursor): a
// texture name from the texture library and a hot spot in the texture's pixels from its
// top-left. Called once a frame; the window is only touched when the request changes. A name
// that is no texture, or a platform without colour cursors, is logged once and leaves the
// system's own arrow.

#include <string>

#include "engine/math/Math.h"

namespace engine {

class Window;

class CursorImage {
public:
    // True while the window shows the requested image.
    bool Apply(Window& window, const std::string& image, Vec2 hotSpot);

private:
    std::string image_;
    Vec2 hotSpot_{0, 0};
    const void* texture_ = nullptr;  // the library texture applied, so a replaced one is applied again
    bool shown_ = false;
};

}  // namespace engine
