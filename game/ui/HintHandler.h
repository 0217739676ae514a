#pragma once
// A station's hint (and the new-jet hint): its start button runs the action handed to Activate,
// then the panel closes. The listener is added by Activate and removed when the panel goes.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/ui/PanelAction.h"

namespace game {

class HintHandler : public engine::Component {
public:
    STARLANE_COMPONENT(HintHandler);

    engine::Ref<engine::Button> start;

    void Activate(Action action);

    static void Describe(engine::ComponentType<HintHandler>& t) { DescribeHint(t); }

protected:
    template <class T>
    static void DescribeHint(engine::ComponentType<T>& t) {
        t.field("start", static_cast<engine::Ref<engine::Button> T::*>(&HintHandler::start));
    }
    void OnDestroyed() override;

private:
    void OnStartButtonClick();

    Action startAction;
    engine::Ref<engine::Button> listenedTo_;  // where Activate added the listener
};

}  // namespace game
