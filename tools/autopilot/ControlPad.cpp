/*
 * Turns abstract controls into presses, either on the scene's on-screen buttons or, when there is
 * no input handler but an event manager, as queued keys. Attach picks the route and has to run
 * again for a new scene. Tap, Hold and Release all go through Down and Up and share held_, which
 * refuses a second press of a control that is still down. Taps also wait in toRelease_ until
 * BeforeFrame lets them go.
 */
#include "tools/autopilot/ControlPad.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/PointerAction.h"
#include "game/input/EventManager.h"
#include "game/input/InputHandler.h"

namespace tools {
namespace {

const char* ControlName(Control c) {
    switch (c) {
        case Control::Left:
            return "left";
        case Control::Right:
            return "right";
        case Control::Jump:
            return "jump";
        case Control::Boost:
            return "boost";
    }
    return "?";
}

// With a reason the line reads "Autopilot: press left (at 40 on A)"; an empty reason leaves out
// the brackets.
void Say(std::string_view what, std::string_view why) {
    std::string line = "Autopilot: ";
    line += what;
    if (!why.empty()) {
        line += " (";
        line += why;
        line += ")";
    }
    engine::Log::Info(line);
}

}  // namespace

// With neither an input handler nor an event manager, Showing is false for each control, so Tap
// and Hold do nothing.
void ControlPad::Attach(engine::World& world) {
    auto* controls = world.FindComponent<game::InputHandler>();
    controls_.Reset(controls);
    keys_ = !controls && world.FindComponent<game::EventManager>();
    // Marks from the last scene are dropped without an Up; kept, they would make Tap and Hold
    // refuse the control in the new one.
    for (bool& h : held_) h = false;
    toRelease_.clear();
}

engine::Button* ControlPad::ButtonFor(Control c) const {
    game::InputHandler* in = controls_.get();
    if (!in) return nullptr;
    switch (c) {
        case Control::Left:
            return in->leftArrowButton.get();
        case Control::Right:
            return in->rightArrowButton.get();
        case Control::Jump:
            return in->jumpButton.get();
        case Control::Boost:
            return in->boostButton.get();
    }
    return nullptr;
}

engine::Key ControlPad::KeyFor(Control c) {
    switch (c) {
        case Control::Left:
            return engine::Key::Left;
        case Control::Right:
            return engine::Key::Right;
        case Control::Jump:
            return engine::Key::Space;
        case Control::Boost:
            return engine::Key::LeftControl;
    }
    return engine::Key::None;
}

bool ControlPad::Showing(Control c) const {
    if (keys_) return true;
    engine::Button* b = ButtonFor(c);
    return b && b->PointerInteractable();
}

void ControlPad::Down(engine::World& world, Control c) {
    if (keys_) {
        world.input().QueueKey(KeyFor(c), true);
        return;
    }
    if (engine::Button* b = ButtonFor(c)) engine::PointerAction(world, b->object().path(), "press", nullptr);
}

void ControlPad::Up(engine::World& world, Control c) {
    if (keys_) {
        world.input().QueueKey(KeyFor(c), false);
        return;
    }
    // A release reaches the button even once it is hidden: it pairs with the press it took.
    if (engine::Button* b = ButtonFor(c)) {
        if (b->object().activeInHierarchy())
            engine::PointerAction(world, b->object().path(), "release", nullptr);
        else
            b->OnPointerUp();
    }
}

// The control counts as held until the next BeforeFrame, so a second tap in the same frame, or a
// tap on a control under Hold, returns false.
bool ControlPad::Tap(engine::World& world, Control c, std::string_view why) {
    if (!Showing(c) || held_[static_cast<int>(c)]) return false;
    Say(std::string("press ") + ControlName(c), why);
    Down(world, c);
    toRelease_.push_back(c);
    held_[static_cast<int>(c)] = true;
    return true;
}

// Calling this again while the control is down neither presses nor logs, so a caller may repeat it
// at every decision.
void ControlPad::Hold(engine::World& world, Control c, std::string_view why) {
    if (held_[static_cast<int>(c)] || !Showing(c)) return;
    Say(std::string("hold ") + ControlName(c), why);
    Down(world, c);
    held_[static_cast<int>(c)] = true;
}

// Does not ask Showing, so a control that was hidden while held can still be let go.
void ControlPad::Release(engine::World& world, Control c, std::string_view why) {
    if (!held_[static_cast<int>(c)]) return;
    Say(std::string("let go of ") + ControlName(c), why);
    Up(world, c);
    held_[static_cast<int>(c)] = false;
}

// Has to run before the frame's new presses: run after them, it would let a tap go before the
// world had seen it for a frame.
void ControlPad::BeforeFrame(engine::World& world) {
    for (Control c : toRelease_) {
        Up(world, c);
        held_[static_cast<int>(c)] = false;
    }
    toRelease_.clear();
}

bool ControlPad::Clickable(engine::World& world, const std::string& path) {
    engine::Object* o = world.FindPath(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* b = o->GetComponent<engine::Button>();
    return b && b->PointerInteractable();
}

// A refused click logs nothing; after the log line the result is PointerAction's own.
bool ControlPad::Click(engine::World& world, const std::string& path, std::string_view why) {
    if (!Clickable(world, path)) return false;
    Say("click " + path, why);
    return engine::PointerAction(world, path, "click", nullptr);
}

}  // namespace tools
