/*
 * Sets the cursor image once, at start, passing the texture by name.
 */
#include "game/presentation/ambient/CustomCursor.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/ui/Cursor.h"

namespace game {

void CustomCursor::Describe(engine::ComponentType<CustomCursor>& t) {
    t.field("m_cursorTexture", &CustomCursor::m_cursorTexture);
}

void CustomCursor::OnStarted() {
    const engine::Texture* tex = m_cursorTexture.get();
    if (!tex)
        throw engine::AuthoringError("CustomCursor on '" + object().path() + "': no m_cursorTexture set");
    // Halving in float keeps odd sizes exact: a 33 x 48 texture has its hot spot at (16.5, 24).
    engine::Cursor::SetCursor(tex->name,
                              {static_cast<float>(tex->width) * 0.5f, static_cast<float>(tex->height) * 0.5f},
                              engine::CursorMode::Auto);
}

}  // namespace game
