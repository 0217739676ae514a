/*
 * Keeps a widget's interactable flag and its count of held presses, and tints its graphics again
 * when either changes. BeginPress and EndPress return whether a press was taken or ended, so a
 * derived widget can tell a paired release from a stray one.
 */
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

namespace {
void TintBelow(Object& o, const Colour& tint) {
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Object& ch = *o.child(i);
        // The recursion stops here too, so everything below the nested widget keeps its tint.
        if (ch.GetComponent<Selectable>()) continue;
        for (std::size_t k = 0; k < ch.componentCount(); ++k)
            if (auto* g = dynamic_cast<Graphic*>(ch.component(k))) g->SetTint(tint);
        TintBelow(ch, tint);
    }
}
}  // namespace

void Selectable::RefreshTint() {
    // Disabled wins over pressed: a widget locked while held shows disabledColour at once.
    Colour tint = !interactable_ ? disabledColour : presses_ > 0 ? pressedColour : normalColour;
    if (Graphic* g = graphic()) g->SetTint(tint);
    if (tintChildren) TintBelow(object(), tint);
}

}  // namespace engine
