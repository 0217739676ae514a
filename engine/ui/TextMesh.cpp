#include "engine/ui/TextMesh.h"

namespace engine {

void TextMesh::Describe(ComponentType<TextMesh>& t) {
    t.field("text", &TextMesh::text)
        .field("colour", &TextMesh::colour)
        .field("characterSize", &TextMesh::characterSize)
        .field("fontSize", &TextMesh::fontSize)
        .field("anchor", &TextMesh::anchor)
        .field("alignment", &TextMesh::alignment)
        .field("font", &TextMesh::font);
}

}  // namespace engine
