/*
 * Names the fields of 3D text and keeps the interface system's list of it current, adding the
 * component on enabling and removing it on disabling.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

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

void TextMesh::OnEnabled() { world().GetSubsystem<UiSystem>().Track(this); }

void TextMesh::OnDisabled() {
    // Without a system there is no list to leave.
    if (auto* ui = world().FindSubsystem<UiSystem>()) ui->Untrack(this);
}

}  // namespace engine
