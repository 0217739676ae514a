#pragma once
// An aiming mark that stands in for the mouse cursor: when first enabled it hides the system
// cursor, then puts its rect at the mouse every frame. The cursor comes back when the crosshair
// goes (its scene ends), so other scenes are not left without one.

#include "engine/core/Component.h"
#include "engine/ui/UIRect.h"

namespace game {

class Crosshair final : public engine::Component {
public:
    STARLANE_COMPONENT(Crosshair);

    engine::Ref<engine::UIRect> m_crosshair;

    static void Describe(engine::ComponentType<Crosshair>& t);

protected:
    void OnStarted() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    bool hidCursor_ = false;
};

}  // namespace game
