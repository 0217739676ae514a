#pragma once
// A lens flare drawn over the frame where its object's position shows on screen.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class LensFlare final : public Component {
public:
    STARLANE_COMPONENT(LensFlare);

    float brightness = 1;
    Colour colour{1, 1, 1, 1};

    static void Describe(ComponentType<LensFlare>& t) {
        t.field("brightness", &LensFlare::brightness).field("colour", &LensFlare::colour);
    }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
