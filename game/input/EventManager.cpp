#include "game/input/EventManager.h"

#include <initializer_list>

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

namespace {

// A gamepad joins the keyboard's groups: the d-pad and the left stick shift, A jumps, X or the
// right trigger boosts, Start pauses. With no pad these add nothing to the keyboard's rules.
bool AnyDown(const engine::Input& in, std::initializer_list<engine::Key> keys) {
    for (engine::Key k : keys)
        if (in.GetKeyDown(k)) return true;
    return false;
}

// The pad's two boost inputs act as one button: pressing the second while the first is held
// starts nothing new.
bool PadBoostPressed(const engine::Input& in) {
    using engine::Key;
    auto heldBefore = [&](Key k) { return in.GetKey(k) && !in.GetKeyDown(k); };
    return (in.GetKeyDown(Key::PadX) && !heldBefore(Key::PadRightTrigger)) ||
           (in.GetKeyDown(Key::PadRightTrigger) && !heldBefore(Key::PadX));
}

bool BoostReleased(const engine::Input& in) {
    using engine::Key;
    if (in.GetKeyUp(Key::LeftControl)) return true;
    // A pad's boost ends when its last boost input lets go.
    bool padUp = in.GetKeyUp(Key::PadX) || in.GetKeyUp(Key::PadRightTrigger);
    return padUp && !in.GetKey(Key::PadX) && !in.GetKey(Key::PadRightTrigger);
}

}  // namespace

void EventManager::OnUpdate() {
    using engine::Key;
    const engine::Input& in = world().input();
    // Under a full-screen video no key may reach the flight, the pause or the menus; the
    // video's own skip answers them meanwhile.
    if (in.overlayShown()) return;

    // One event per group and frame; within a group the earlier key wins.
    if (AnyDown(in, {Key::Right, Key::PadRight, Key::PadStickRight}))
        onTapRight.Raise();
    else if (AnyDown(in, {Key::Left, Key::PadLeft, Key::PadStickLeft}))
        onTapLeft.Raise();

    if (AnyDown(in, {Key::Space, Key::PadA}))
        onJumpPress.Raise();
    else if (in.GetKeyDown(Key::LeftControl) || PadBoostPressed(in))
        onBoostPress.Raise();
    else if (BoostReleased(in))
        onBoostRelease.Raise();

    if (AnyDown(in, {Key::Escape, Key::PadStart})) onPausePress.Raise();
}

void EventManager::RightButtonDown() { onTapRight.Raise(); }
void EventManager::LeftButtonDown() { onTapLeft.Raise(); }
void EventManager::JumpButtonDown() { onJumpPress.Raise(); }
void EventManager::BoostButtonDown() { onBoostPress.Raise(); }
void EventManager::BoostButtonUp() { onBoostRelease.Raise(); }
void EventManager::PauseButtonDown() { onPausePress.Raise(); }

}  // namespace game
