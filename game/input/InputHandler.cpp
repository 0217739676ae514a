/*
 * Shows or hides the on-screen buttons and passes their presses and releases on to an
 * EventManager. SetEventManager supplies the hub, and until then the On... handlers return without
 * effect. ActivateButtons turns a HUDState into a set of visible buttons, and DeActivateButtons
 * hides all five whatever the layout was.
 */
#include "game/input/InputHandler.h"

#include "engine/core/Object.h"

namespace game {

namespace {
// Dereferences the button without a test, so callers list it in NeedReferences first.
void Show(const engine::Ref<engine::Button>& button, bool visible) { button->object().SetActive(visible); }
}  // namespace

void InputHandler::Describe(engine::ComponentType<InputHandler>& t) {
    t.field("leftArrowButton", &InputHandler::leftArrowButton)
        .field("rightArrowButton", &InputHandler::rightArrowButton)
        .field("jumpButton", &InputHandler::jumpButton)
        .field("boostButton", &InputHandler::boostButton)
        .field("pauseButton", &InputHandler::pauseButton)
        .method("OnLeftDown", &InputHandler::OnLeftDown)
        .method("OnRightDown", &InputHandler::OnRightDown)
        .method("OnJumpDown", &InputHandler::OnJumpDown)
        .method("OnBoostDown", &InputHandler::OnBoostDown)
        .method("OnBoostUp", &InputHandler::OnBoostUp)
        .method("OnPauseDown", &InputHandler::OnPauseDown);
}

void InputHandler::SetEventManager(EventManager* hub) { eventManager.Reset(hub); }

void InputHandler::ActivateButtons(HUDState hudState) {
    // Jump belongs to every layout but ARROWS, and boost only to the two FUEL_BOOST ones. These
    // flags must agree with the switch below, which shows the same buttons.
    const bool jump = hudState != HUDState::ARROWS;
    const bool boost = hudState == HUDState::FUEL_BOOST || hudState == HUDState::FUEL_BOOST_TIMER;
    // A button the layout leaves out may be unset: for ARROWS jump is false, so !jump makes the
    // jumpButton entry true even with no button there.
    NeedReferences({{pauseButton, "pauseButton"},
                    {leftArrowButton, "leftArrowButton"},
                    {rightArrowButton, "rightArrowButton"},
                    {!jump || jumpButton, "jumpButton"},
                    {!boost || boostButton, "boostButton"}});
    Show(pauseButton, true);
    Show(leftArrowButton, true);
    Show(rightArrowButton, true);
    // Only switches buttons on. One outside the layout keeps its state, so moving to a smaller
    // layout needs DeActivateButtons first.
    switch (hudState) {
        case HUDState::ARROWS:
            break;
        case HUDState::JUMP:
        case HUDState::FUEL:
            Show(jumpButton, true);
            break;
        case HUDState::FUEL_BOOST:
        case HUDState::FUEL_BOOST_TIMER:
            Show(jumpButton, true);
            Show(boostButton, true);
            break;
    }
}

void InputHandler::DeActivateButtons() {
    // Unlike ActivateButtons, this needs all five references, even on a planet whose stations
    // never show boost.
    NeedReferences({{leftArrowButton, "leftArrowButton"},
                    {rightArrowButton, "rightArrowButton"},
                    {jumpButton, "jumpButton"},
                    {boostButton, "boostButton"},
                    {pauseButton, "pauseButton"}});
    Show(leftArrowButton, false);
    Show(rightArrowButton, false);
    Show(jumpButton, false);
    Show(boostButton, false);
    Show(pauseButton, false);
}

void InputHandler::OnLeftDown() {
    if (eventManager) eventManager->LeftButtonDown();
}
void InputHandler::OnRightDown() {
    if (eventManager) eventManager->RightButtonDown();
}
void InputHandler::OnJumpDown() {
    if (eventManager) eventManager->JumpButtonDown();
}
void InputHandler::OnBoostDown() {
    if (eventManager) eventManager->BoostButtonDown();
}
void InputHandler::OnBoostUp() {
    if (eventManager) eventManager->BoostButtonUp();
}
void InputHandler::OnPauseDown() {
    if (eventManager) eventManager->PauseButtonDown();
}

}  // namespace game
