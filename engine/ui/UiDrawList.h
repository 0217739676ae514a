#pragma once
// One frame of interface drawing, gathered for a backend in paint order (back to front):
// canvases by sort order, each in hierarchy order (a parent before its children, earlier
// siblings first), open dropdown lists over their canvas, then the immediate-mode labels.
// Particle systems inside a canvas are drawn there too, in the same order, as flat dots.
// Rects are screen pixels, origin bottom-left. 3D text goes with the scene, in worldTexts.

#include <string>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMesh.h"

namespace engine {

class Object;

struct UiImageItem {
    Rect rect;
    Colour colour;
    std::string sprite;  // empty: a plain rect
    FillMethod fillMethod = FillMethod::None;
    bool fillFromEnd = false;
    float fillAmount = 1;
    // Sliced: the sprite's border as fractions of its size and in screen pixels (left, bottom,
    // right, top); all zero draws it whole.
    Vec4 sliceUv{0, 0, 0, 0};
    Vec4 slicePixels{0, 0, 0, 0};
};

struct UiTextItem {
    Rect rect;
    std::string text;
    Colour colour;
    float fontSize = 14;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font;
};

// One particle system's live particles on the interface, copied so the list outlives them.
struct UiParticlesItem {
    struct Dot {
        Vec2 centre;  // pixels
        float size;   // pixels across
        Colour colour;
    };
    std::vector<Dot> dots;
    std::string texture;  // the renderer's material texture, else the built-in "SoftDot"
};

struct UiDrawItem {
    std::variant<UiImageItem, UiTextItem, UiParticlesItem> shape;
    Ref<Object> source;  // the element it came from; unset for immediate-mode labels
};

struct UiWorldTextItem {
    Mat4 transform;  // the text's object to world
    std::string text;
    Colour colour;
    float characterSize = 1;
    int fontSize = 0;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    std::string font;
    Ref<Object> source;
};

struct UiCursorState {
    bool visible = true;
    std::string image;
    Vec2 hotSpot{0, 0};
    CursorMode mode = CursorMode::Auto;
};

struct UiDrawList {
    long frame = 0;
    Vec2 screenSize{0, 0};
    std::vector<UiDrawItem> items;
    std::vector<UiWorldTextItem> worldTexts;
    UiCursorState cursor;

    void Clear() {
        items.clear();
        worldTexts.clear();
    }
};

}  // namespace engine
