/*
 * Swaps the system cursor for a rect that follows the pointer, and shows the cursor again when the
 * component is destroyed.
 */
#include "game/presentation/ambient/Crosshair.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Cursor.h"

namespace game {

void Crosshair::Describe(engine::ComponentType<Crosshair>& t) {
    t.field("m_crosshair", &Crosshair::m_crosshair);
}

void Crosshair::OnStarted() {
    engine::Cursor::SetVisible(false);
    hidCursor_ = true;
}

void Crosshair::OnUpdate() {
    engine::UIRect* rect = m_crosshair.get();
    if (!rect) throw engine::AuthoringError("Crosshair on '" + object().path() + "': no m_crosshair set");
    rect->SetScreenPosition(world().input().pointerPosition());
}

void Crosshair::OnDestroyed() {
    // A crosshair destroyed before it started never hid the cursor, so it leaves the cursor's
    // state alone.
    if (hidCursor_) engine::Cursor::SetVisible(true);
}

}  // namespace game
