/*
 * Turns pointer callbacks into widget events: BeginPress and EndPress decide whether press and
 * release fire, while a click checks only that the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown() {
    if (BeginPress()) onPress.Invoke();
}

void Button::OnPointerUp() {
    if (EndPress()) onRelease.Invoke();
}

void Button::OnPointerClick() {
    if (PointerInteractable()) onClick.Invoke();
}

void Button::Describe(ComponentType<Button>& t) {
    DescribeSelectable(t);
    t.field("onClick", &Button::onClick)
        .field("onPress", &Button::onPress)
        .field("onRelease", &Button::onRelease);
}

}  // namespace engine
