#pragma once
// Scripted input for headless runs, one action per line:
//   FRAME key down|up KEY            e.g. "120 key down Right"
//   FRAME press|release|click PATH   e.g. "300 click Canvas/MainMenu/Play"; a release lifts
//                                    the finger over what it pressed, so it clicks it
//   FRAME cancel PATH                lifts a press elsewhere: released, not clicked
//   FRAME focus lost|gained          the window loses or regains focus (or the app goes to
//                                    the background and back)
//   FRAME set PATH VALUE             a slider's value or a dropdown's index, as a drag or a
//                                    choice would set it (its value-changed bindings run)
//   FRAME dump PATH                  logs the subtree's objects and fields (ObjectDump.h)
//   FRAME resize WxH                 the window (headless: the screen the interface lays
//                                    itself out on) takes that size, e.g. "60 resize 1260x540"
//   await PATH                       waits until that object is active in the hierarchy
//   await log TEXT                   waits until a log line containing TEXT is written
// FRAME counts frames from 0 (the first frame run), or is "+N": N frames after the frame the
// last wait above it ended (after none, from frame 0). Lines run in frame order, but never
// before a wait above them has ended; a wait begins with the last line above it (so a "click"
// followed by "await log" sees what the click logs). A wait may carry a frame too: it then
// begins no earlier. A path segment "*" matches any one object (ObjectPath.h). Blank lines and
// everything from '#' are skipped.
// Pointer and set lines go to the interface layer, which the core does not know: the runner
// hands in its dispatch by path (engine/ui PointerAction.h) with SetPointer and SetValueSetter;
// resize lines go to whatever holds the screen, handed in with SetResizer.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class World;

struct ScriptAction {
    long frame = 0;         // the frame, or the offset from the last wait's end when relative
    bool relative = false;  // "+N"
    bool framed = false;    // a wait with a frame of its own
    int line = 0;
    enum class Kind {
        KeyDown,
        KeyUp,
        Press,
        Release,
        Click,
        Cancel,
        Focus,
        Set,
        Dump,
        Resize,
        AwaitPath,
        AwaitLog
    } kind = Kind::KeyDown;
    Key key = Key::None;
    std::string path;           // or the text of an "await log"
    double value = 0;           // a set's value; for focus, 1 gained and 0 lost
    int width = 0, height = 0;  // a resize's

    bool IsWait() const { return kind == Kind::AwaitPath || kind == Kind::AwaitLog; }
};

// Presses, releases, clicks or cancels ("press", "release", "click", "cancel") what is at path;
// false with a reason if it cannot.
using PathPointer =
    std::function<bool(World&, std::string_view path, std::string_view action, std::string* error)>;
// Sets the value held by what is at path, as the player's drag or choice would; false with a
// reason if it cannot.
using PathValueSetter = std::function<bool(World&, std::string_view path, double value, std::string* error)>;
// Gives the screen a new size in pixels.
using ScreenResizer = std::function<void(World&, int width, int height)>;

class InputScript {
public:
    void SetPointer(PathPointer pointer) { pointer_ = std::move(pointer); }
    void SetValueSetter(PathValueSetter setter) { setter_ = std::move(setter); }
    void SetResizer(ScreenResizer resizer) { resizer_ = std::move(resizer); }
    // The largest width or height a resize line may ask for.
    static constexpr int kMaxScreenSide = 16384;

    InputScript();
    ~InputScript();
    InputScript(InputScript&&) noexcept;
    InputScript& operator=(InputScript&&) noexcept;

    // False with "line N: reason" in error for a bad line.
    bool Parse(const std::string& text, std::string* error);
    // Only a regular file of at most kMaxScriptBytes; anything else is refused with a reason.
    bool LoadFile(const std::string& file, std::string* error);
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;

    // Feeds the actions due at frame (0-based) to the world before it runs that frame, and
    // checks the wait in progress. False with a reason, naming the script line, if an action
    // cannot be carried out (no such object, nothing to press, a value it cannot take).
    bool Apply(World& world, long frame, std::string* error);

    // At the end of a run, before which frame frames ran: false with a reason naming the line
    // if the script is still waiting (a wait met by the last frame counts as met).
    bool Finish(World& world, long frame, std::string* error);
    // A wait has begun and not yet ended.
    bool waiting() const;
    // "'Canvas/MainMenu'" or "a log line containing 'Loaded'", for messages; empty if none.
    std::string WaitingFor() const;

    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    struct LogWatch;

    bool Perform(World& world, const ScriptAction& a, std::string* error);
    void BeginWait(const ScriptAction& a);
    bool CheckWait(World& world, const ScriptAction& a, long frame);
    long Due(const ScriptAction& a) const { return a.relative ? base_ + a.frame : a.frame; }

    std::vector<ScriptAction> actions_;
    PathPointer pointer_;
    PathValueSetter setter_;
    ScreenResizer resizer_;
    std::vector<bool> done_;
    std::size_t next_ = 0;  // the first line not yet done; lines before it are all done
    long base_ = 0;         // the frame the last wait ended
    bool waitBegun_ = false;
    std::unique_ptr<LogWatch> logWatch_;
};

}  // namespace engine
