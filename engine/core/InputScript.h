#pragma once
// Scripted input for headless runs, one action per line:
//   FRAME key down|up KEY          e.g. "120 key down Right"
//   FRAME press|release|click PATH e.g. "300 click Canvas/MainMenu/PlayButton"
// FRAME counts frames from 0 (the first frame run). Blank lines and lines from '#' are skipped.
// Pointer lines go to the interface layer, which the core does not know: the runner hands in
// its dispatch by path (engine/ui PointerAction) with SetPointer.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"

namespace engine {

class World;

struct ScriptAction {
    long frame = 0;
    int line = 0;
    enum class Kind { KeyDown, KeyUp, Press, Release, Click } kind = Kind::KeyDown;
    Key key = Key::None;
    std::string path;
};

// Presses, releases or clicks ("press", "release", "click") what is at path; false with a reason
// if it cannot.
using PathPointer =
    std::function<bool(World&, std::string_view path, std::string_view action, std::string* error)>;

class InputScript {
public:
    void SetPointer(PathPointer pointer) { pointer_ = std::move(pointer); }

    // False with "line N: reason" in error for a bad line.
    bool Parse(const std::string& text, std::string* error);
    // Only a regular file of at most kMaxScriptBytes; anything else is refused with a reason.
    bool LoadFile(const std::string& file, std::string* error);
    static constexpr std::size_t kMaxScriptBytes = 1 << 20;

    // Feeds the actions of frame (0-based) to the world before it runs that frame.
    // False with a reason, naming the script line, if a pointer path cannot be acted on.
    bool Apply(World& world, long frame, std::string* error);

    const std::vector<ScriptAction>& actions() const { return actions_; }

private:
    std::vector<ScriptAction> actions_;
    PathPointer pointer_;
    std::size_t next_ = 0;
};

}  // namespace engine
