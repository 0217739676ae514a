#pragma once
// A push button. Press and release fire when the pointer goes down on it and comes up again
// (on-screen controls that act while held); click fires on a release over the same button.
// A button that is not interactable ignores the pointer.

#include "engine/ui/Selectable.h"
#include "engine/ui/WidgetEvent.h"

namespace engine {

class Button final : public Selectable {
public:
    STARLANE_COMPONENT(Button);

    WidgetEvent<> onClick;
    WidgetEvent<> onPress;
    WidgetEvent<> onRelease;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

    static void Describe(ComponentType<Button>& t);
};

}  // namespace engine
