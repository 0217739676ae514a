#pragma once
// The shared part of widgets the pointer works: the interactable flag, the press state and the
// tint it gives its target graphic (normal, pressed, disabled).
//
// A press is paired with its release: a release (or click) reaches a widget only after a press
// that it accepted, so a button that was not interactable when pressed raises nothing on
// release. The interface system and PointerAction (by path) both come in through PointerTarget;
// the system also passes pointer positions (PointerDownAt, PointerDragAt) for sliders.

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace engine {

class Selectable : public Component, public PointerTarget {
public:
    Ref<Graphic> targetGraphic;  // unset: the first graphic on the same object
    Colour normalColour{1, 1, 1, 1};
    Colour pressedColour{0.78f, 0.78f, 0.78f, 1};
    Colour disabledColour{0.78f, 0.78f, 0.78f, 0.5f};
    // The tint also goes to the graphics below it (its label and icon), except those of a
    // widget of their own.
    bool tintChildren = false;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool pressed() const { return presses_ > 0; }
    Graphic* graphic() const;

    bool PointerInteractable() const override { return interactable_ && isActiveAndEnabled(); }
    void OnPointerDown() override;
    void OnPointerUp() override;

    // With the pointer's screen position; the plain versions are used where there is none.
    virtual void PointerDownAt(Vec2 /*screen*/) { OnPointerDown(); }
    virtual void PointerDragAt(Vec2 /*screen*/) {}

protected:
    template <class T>
    static void DescribeSelectable(ComponentType<T>& t) {
        t.field("interactable", static_cast<bool T::*>(&Selectable::interactable_))
            .field("targetGraphic", static_cast<Ref<Graphic> T::*>(&Selectable::targetGraphic))
            .field("normalColour", static_cast<Colour T::*>(&Selectable::normalColour))
            .field("pressedColour", static_cast<Colour T::*>(&Selectable::pressedColour))
            .field("disabledColour", static_cast<Colour T::*>(&Selectable::disabledColour))
            .field("tintChildren", static_cast<bool T::*>(&Selectable::tintChildren));
    }
    // Takes the press if interactable; false if it refused it.
    bool BeginPress();
    // Ends a press; false if there was none to end.
    bool EndPress();

    void OnEnabled() override { RefreshTint(); }
    void OnDisabled() override;

private:
    void RefreshTint();

    bool interactable_ = true;
    int presses_ = 0;  // one per pointer holding it down
};

}  // namespace engine
