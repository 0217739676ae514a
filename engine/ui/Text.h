#pragma once
// A text label inside its rect.

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
public:
    STARLANE_COMPONENT(Text);

    static constexpr const char* kDefaultFont = "DejaVuSans";

    std::string text;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    std::string font = kDefaultFont;

    Text() { colour = {0.2f, 0.2f, 0.2f, 1}; }

    static void Describe(ComponentType<Text>& t);
};

}  // namespace engine
