#include "engine/ui/Selectable.h"

#include "engine/core/Object.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    RefreshTint();
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().GetComponent<Graphic>();
}

bool Selectable::BeginPress() {
    if (!PointerInteractable()) return false;
    ++presses_;
    RefreshTint();
    return true;
}

bool Selectable::EndPress() {
    if (presses_ == 0) return false;
    --presses_;
    RefreshTint();
    return true;
}

void Selectable::OnPointerDown() { BeginPress(); }
void Selectable::OnPointerUp() { EndPress(); }

// A widget that goes away while held forgets the press; its release never comes.
void Selectable::OnDisabled() {
    presses_ = 0;
    RefreshTint();
}

void Selectable::RefreshTint() {
    Graphic* g = graphic();
    if (!g) return;
    g->SetTint(!interactable_ ? disabledColour : presses_ > 0 ? pressedColour : normalColour);
}

}  // namespace engine
