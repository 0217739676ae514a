/*
 * Lists a label's fields by name, its own after those shared by graphics.
 */
#include "engine/ui/Text.h"

namespace engine {

void Text::Describe(ComponentType<Text>& t) {
    DescribeGraphic(t);
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("font", &Text::font);
}

}  // namespace engine
