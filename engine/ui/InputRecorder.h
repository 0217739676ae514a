#pragma once
// Writes down a play's input as an input script (InputScript.h), frame by frame, so that a
// headless run of the same scene, seed and save file replays it exactly: keys (the keyboard's
// and a gamepad's), what the pointer did to which widget by object path, the window's focus,
// and its size when it changes (drawable pixels, the size the interface is laid out for). Lines are written
// as they happen, so a run that crashes still leaves its recording.
//
//   InputRecorder rec(world, out);        // from the first frame on
//   rec.SetFrame(frame);                  // before the platform's events of each frame
//   ... events, world.Frame(dt) ...
//   rec.EndFrame();                       // the keys that frame applied
//
// The pointer is recorded where the interface dispatches it, so the run must dispatch between
// frames (UiSystem::DispatchPending), as a script does.

#include <ostream>
#include <string>

#include "engine/ui/UiSystem.h"

namespace engine {

class World;

class InputRecorder final : public PointerLog {
public:
    InputRecorder(World& world, std::ostream& out);
    ~InputRecorder() override;
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void SetFrame(long frame) { frame_ = frame; }
    void EndFrame();
    long lines() const { return lines_; }

    void Pointer(const Object& widget, std::string_view action) override;
    void Value(const Object& widget, double value) override;
    void Resized(int width, int height);

private:
    void Line(const std::string& text);

    World& world_;
    std::ostream& out_;
    long frame_ = 0;
    long lines_ = 0;
};

// The object's path from its root, as scripts name it: "Canvas/MainMenu/Play".
std::string PathOf(const Object& o);

}  // namespace engine
