#pragma once
// Starts the rewarded-video service when its scene starts, so a video can be ready by the time
// a panel offers one (the video buttons start it too).

#include "engine/core/Component.h"

namespace game {

class InitializeAds final : public engine::Component {
public:
    STARLANE_COMPONENT(InitializeAds);

protected:
    void OnStarted() override;
};

}  // namespace game
