/*
 * Turns input events into script lines, each starting with the frame number last given to
 * SetFrame. Pointer and value events come through the UiSystem's pointer log and focus changes
 * through subscriptions, set up in the constructor and undone in the destructor, while keys are
 * read from the world in EndFrame. The world and the stream are held by reference, so both must
 * outlive the recorder.
 */
#include "engine/ui/InputRecorder.h"

#include <fmt/format.h>

#include "engine/core/AppFocus.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

std::string PathOf(const Object& o) {
    std::string path = o.name();
    for (const Object* p = o.parent(); p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

InputRecorder::InputRecorder(World& world, std::ostream& out) : world_(world), out_(out) {
    world_.GetSubsystem<UiSystem>().SetPointerLog(this);
    AppFocus& focus = AppFocus::Of(world_);
    focus.onFocusLost.Subscribe(this, "InputRecorder", [this] { Line("focus lost"); });
    focus.onFocusGained.Subscribe(this, "InputRecorder", [this] { Line("focus gained"); });
}

InputRecorder::~InputRecorder() {
    // Looked up with FindSubsystem, since GetSubsystem would create a missing subsystem just to
    // detach from it.
    if (auto* ui = world_.FindSubsystem<UiSystem>()) ui->SetPointerLog(nullptr);
    if (auto* focus = world_.FindSubsystem<AppFocus>()) {
        focus->onFocusLost.Unsubscribe(this, "InputRecorder");
        focus->onFocusGained.Unsubscribe(this, "InputRecorder");
    }
    out_.flush();
}

void InputRecorder::EndFrame() {
    for (const Input::Transition& t : world_.input().applied())
        Line(fmt::format("key {} {}", t.down ? "down" : "up", KeyName(t.key)));
    out_.flush();
}

void InputRecorder::Pointer(const Object& widget, std::string_view action) {
    Line(fmt::format("{} {}", action, PathOf(widget)));
}

void InputRecorder::Value(const Object& widget, double value) {
    // Enough digits that the replay sets the very same float.
    Line(fmt::format("set {} {:.9g}", PathOf(widget), value));
}

void InputRecorder::Resized(int width, int height) { Line(fmt::format("resize {}x{}", width, height)); }

void InputRecorder::Line(const std::string& text) {
    out_ << frame_ << ' ' << text << '\n';
    ++lines_;
}

}  // namespace engine
