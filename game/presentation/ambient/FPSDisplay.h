#pragma once
// The frame-rate readout: a smoothed frame time in real time (pause and slow motion do not
// touch it), drawn each frame at the top-left as "16.7 ms (60 fps)", sized by the screen's
// height. The window's F3 shows or hides one in any scene.

#include <string>

#include "engine/core/Component.h"

namespace engine {
class World;
}

namespace game {

class FPSDisplay final : public engine::Component {
public:
    STARLANE_COMPONENT(FPSDisplay);

    float deltaTime = 0;  // smoothed frame time, seconds

    static constexpr const char* kToggledName = "FPS Display";

    // The label's text for a smoothed frame time.
    static std::string Text(float deltaTime);
    // Shows or hides the world's own readout (F3 in the window), made on first use on an object
    // of its own that survives scene changes.
    static void Toggle(engine::World& world);

protected:
    void OnUpdate() override;
    void OnGUI() override;
};

}  // namespace game
