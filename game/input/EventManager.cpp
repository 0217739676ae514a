#include "game/input/EventManager.h"

#include "engine/core/World.h"

namespace game {

engine::Event<> EventManager::onTapRight;
engine::Event<> EventManager::onTapLeft;
engine::Event<> EventManager::onJumpPress;
engine::Event<> EventManager::onBoostPress;
engine::Event<> EventManager::onBoostRelease;
engine::Event<> EventManager::onPausePress;

void EventManager::Describe(engine::ComponentType<EventManager>& t) {
    t.method("RightButtonDown", &EventManager::RightButtonDown)
        .method("LeftButtonDown", &EventManager::LeftButtonDown)
        .method("JumpButtonDown", &EventManager::JumpButtonDown)
        .method("BoostButtonDown", &EventManager::BoostButtonDown)
        .method("BoostButtonUp", &EventManager::BoostButtonUp)
        .method("PauseButtonDown", &EventManager::PauseButtonDown);
}

void EventManager::OnUpdate() {
    using engine::Key;
    const engine::Input& in = world().input();

    // One event per group and frame; within a group the earlier key wins.
    if (in.GetKeyDown(Key::Right))
        onTapRight.Raise();
    else if (in.GetKeyDown(Key::Left))
        onTapLeft.Raise();

    if (in.GetKeyDown(Key::Space))
        onJumpPress.Raise();
    else if (in.GetKeyDown(Key::LeftControl))
        onBoostPress.Raise();
    else if (in.GetKeyUp(Key::LeftControl))
        onBoostRelease.Raise();

    if (in.GetKeyDown(Key::Escape)) onPausePress.Raise();
}

void EventManager::RightButtonDown() { onTapRight.Raise(); }
void EventManager::LeftButtonDown() { onTapLeft.Raise(); }
void EventManager::JumpButtonDown() { onJumpPress.Raise(); }
void EventManager::BoostButtonDown() { onBoostPress.Raise(); }
void EventManager::BoostButtonUp() { onBoostRelease.Raise(); }
void EventManager::PauseButtonDown() { onPausePress.Raise(); }

}  // namespace game
