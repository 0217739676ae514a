/*
 * Writes the countdown into the hint, then lets HintHandler take the action.
 */
#include "game/ui/TimeHintHandler.h"

#include <string>

namespace game {

void TimeHintHandler::Describe(engine::ComponentType<TimeHintHandler>& t) {
    DescribeHint(t);
    t.field("secondsText", &TimeHintHandler::secondsText);
}

void TimeHintHandler::Activate(Action action, std::int32_t seconds) {
    // The number is shown undivided: 90 appears as "90".
    Need(secondsText, *this, "secondsText").text = std::to_string(seconds);
    HintHandler::Activate(std::move(action));
}

}  // namespace game
