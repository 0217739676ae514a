#pragma once
// Text placed in the 3D world on its object: drawn with the scene, facing along the object's
// forward axis, anchored around the object's origin.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
public:
    STARLANE_COMPONENT(TextMesh);

    std::string text;
    Colour colour{1, 1, 1, 1};
    float characterSize = 1;  // world units per font unit
    int fontSize = 0;         // 0: the font's own size
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    std::string font = "DejaVuSans";

    static void Describe(ComponentType<TextMesh>& t);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine

STARLANE_ENUM_NAMES(engine::TextAlignment, "Left", "Center", "Right");
