#pragma once
// The planet-complete panel (see CompletionPanel.h).

#include "game/ui/CompletionPanel.h"

namespace game {

class LevelCompleteHandler final : public CompletionPanel {
public:
    STARLANE_COMPONENT(LevelCompleteHandler);
    static void Describe(engine::ComponentType<LevelCompleteHandler>& t) { DescribeCompletion(t); }
};

}  // namespace game
