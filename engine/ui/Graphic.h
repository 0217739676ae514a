#pragma once
// Something an interface element draws: the shared part of text and images. Its colour is the
// designer's (or the game's); a button or slider that drives it multiplies in a tint for its
// pressed and disabled looks, so the game's colour survives the press.

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

class Graphic : public Component {
public:
    Colour colour{1, 1, 1, 1};
    bool raycastTarget = true;  // catches the pointer (and hides what lies under it)

    Colour tint() const { return tint_; }
    void SetTint(Colour tint) { tint_ = tint; }
    // The colour it is drawn in.
    Colour drawColour() const;

protected:
    template <class T>
    static void DescribeGraphic(ComponentType<T>& t) {
        t.field("colour", static_cast<Colour T::*>(&Graphic::colour))
            .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
    }

private:
    Colour tint_{1, 1, 1, 1};
};

Colour Multiply(const Colour& a, const Colour& b);

}  // namespace engine
