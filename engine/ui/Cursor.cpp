/*
 * Keeps one cursor state for the whole process, which the static setters write and the getters
 * read back; nothing here touches the system cursor.
 */
#include "engine/ui/Cursor.h"

namespace engine {

namespace {
struct CursorState {
    bool visible = true;
    std::string image;
    Vec2 hotSpot{0, 0};
    CursorMode mode = CursorMode::Auto;
};
// Built on the first call, so it is ready even for callers that run during static initialisation.
CursorState& State() {
    static CursorState s;
    return s;
}
}  // namespace

bool Cursor::visible() { return State().visible; }
void Cursor::SetVisible(bool visible) { State().visible = visible; }

void Cursor::SetCursor(std::string image, Vec2 hotSpot, CursorMode mode) {
    State().image = std::move(image);
    State().hotSpot = hotSpot;
    State().mode = mode;
}
const std::string& Cursor::image() { return State().image; }
Vec2 Cursor::hotSpot() { return State().hotSpot; }
CursorMode Cursor::mode() { return State().mode; }
void Cursor::Reset() { State() = CursorState{}; }

}  // namespace engine
