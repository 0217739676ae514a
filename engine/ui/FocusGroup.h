#pragma once
// A panel that the keyboard and a gamepad work without a pointer. Of the active groups, the
// topmost (paint order: later siblings over earlier ones, children over parents) has the focus;
// the widgets of a group nested in another belong to the inner one. Arrows, the d-pad and the
// left stick move a visible focus between the group's interactable widgets by where they lie on
// the screen; Return or A presses the focused one (down with the key, up and click with its
// release, so a gamepad's A does not reach the game as a jump at the same moment); B presses the
// back button, and Escape too where the scene gives Escape no meaning of its own. Left and Right
// change a focused slider or dropdown. See UiSystem, which runs the focus every frame.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace engine {

class Button;
class Selectable;

class FocusGroup final : public Component {
public:
    STARLANE_COMPONENT(FocusGroup);

    Ref<Selectable> firstSelected;  // where the focus starts; unset: the top-left widget
    Ref<Button> backButton;         // back, no, close, cancel: what B presses; unset: none
    bool backOnEscape = false;      // Escape presses it too
    bool horizontalKeys = true;     // Left and Right move the focus (off where they steer the jet)
    Colour focusColour{1, 0.82f, 0.25f, 1};
    float focusWidth = 3;  // the focus frame, in the canvas's reference pixels

    static void Describe(ComponentType<FocusGroup>& t);
};

}  // namespace engine
