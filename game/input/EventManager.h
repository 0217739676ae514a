#pragma once
// The input hub: the six game events, raised from the keyboard (polled every frame, whatever the
// time scale) and from the on-screen buttons. The events are class-level, so subscribers stay
// put across scene changes and whichever hub raises them.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"

namespace game {

using TapRightAction = std::function<void()>;  // both tap events
using JumpPressAction = std::function<void()>;
using BoostPressAction = std::function<void()>;
using BoostReleaseAction = std::function<void()>;
using PausePressAction = std::function<void()>;

class EventManager final : public engine::Component {
public:
    STARLANE_COMPONENT(EventManager);

    static engine::Event<> onTapRight;
    static engine::Event<> onTapLeft;
    static engine::Event<> onJumpPress;
    static engine::Event<> onBoostPress;
    static engine::Event<> onBoostRelease;
    static engine::Event<> onPausePress;

    // Button handlers, each raising its event at once.
    void RightButtonDown();
    void LeftButtonDown();
    void JumpButtonDown();
    void BoostButtonDown();
    void BoostButtonUp();
    void PauseButtonDown();

    static void Describe(engine::ComponentType<EventManager>& t);

protected:
    void OnUpdate() override;
};

}  // namespace game
