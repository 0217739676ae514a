#pragma once
// Where text sits inside its rectangle (labels) or around its origin (3D text).

#include "engine/core/Fields.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 across (left to right) and up (bottom to top).
inline Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    return {0.5f * static_cast<float>(i % 3), 1.0f - 0.5f * static_cast<float>(i / 3)};
}

}  // namespace engine

STARLANE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                    "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight");
