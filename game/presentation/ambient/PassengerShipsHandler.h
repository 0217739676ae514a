#pragma once
// A group of decorative passenger ships, each moved along its own path by a path follower that
// stands still (disabled) until the level flow sets the group going when its station starts.
// Once going they travel on their own and are never stopped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/path/PathFollower.h"

namespace game {

class PassengerShipsHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(PassengerShipsHandler);

    std::vector<engine::Ref<engine::PathFollower>> ships;

    void Activate();  // enables every follower in ships

    static void Describe(engine::ComponentType<PassengerShipsHandler>& t);
};

}  // namespace game
