#pragma once
// The countdown station's hint: shows the station's seconds, otherwise a hint like any other.

#include <cstdint>

#include "engine/ui/Text.h"
#include "game/ui/HintHandler.h"

namespace game {

class TimeHintHandler final : public HintHandler {
public:
    STARLANE_COMPONENT(TimeHintHandler);

    engine::Ref<engine::Text> secondsText;

    using HintHandler::Activate;
    void Activate(Action action, std::int32_t seconds);

    static void Describe(engine::ComponentType<TimeHintHandler>& t);
};

}  // namespace game
