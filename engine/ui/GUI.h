#pragma once
// The immediate-mode interface: calls made from a component's OnGUI draw for that frame only,
// on top of every canvas. Rects here are in screen pixels with the origin at the top-left and y
// growing downwards, the usual convention for immediate-mode layouts.

#include <string_view>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct GUIStyle {
    TextAnchor alignment = TextAnchor::UpperLeft;
    int fontSize = 14;  // pixels
    Colour textColour{1, 1, 1, 1};
};

class GUI {
public:
    // Valid inside OnGUI; elsewhere it is dropped with an error line.
    static void Label(const Rect& rect, std::string_view text, const GUIStyle& style = {});
};

}  // namespace engine
