#pragma once
// The station-complete panel (see CompletionPanel.h).

#include "game/ui/CompletionPanel.h"

namespace game {

class SubLevelCompleteHandler final : public CompletionPanel {
public:
    STARLANE_COMPONENT(SubLevelCompleteHandler);
    static void Describe(engine::ComponentType<SubLevelCompleteHandler>& t) { DescribeCompletion(t); }
};

}  // namespace game
