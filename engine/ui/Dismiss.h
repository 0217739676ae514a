#pragma once
// Closes, hides or shows an object from a designer callback list: a notice's close button, a
// confirmation's cancel button, a menu that hides itself when a choice is made.

#include "engine/core/Component.h"

namespace engine {

class Dismiss final : public Component {
public:
    STARLANE_COMPONENT(Dismiss);

    Ref<Object> target;  // unset: its own object

    void Destroy();  // at the end of the frame
    void Hide();
    void Show();

    static void Describe(ComponentType<Dismiss>& t);

private:
    Object* Target() const;
};

}  // namespace engine
