#pragma once
// Sets the mouse cursor's image when first enabled: its texture, with the hot spot at the
// texture's centre, in the automatic mode (the system draws it). The image stays for the run.

#include "engine/core/Component.h"
#include "engine/render/Texture.h"

namespace game {

class CustomCursor final : public engine::Component {
public:
    STARLANE_COMPONENT(CustomCursor);

    engine::TexturePtr m_cursorTexture;

    static void Describe(engine::ComponentType<CustomCursor>& t);

protected:
    void OnStarted() override;
};

}  // namespace game
