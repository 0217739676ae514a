#pragma once
// The autopilot's hands: it presses what a player would press. In flight that is the on-screen
// controls that are showing (which reach the jet through the input hub), or, in a scene without
// them, the keys the input hub reads; on panels, buttons that are showing and interactable.
// Every press is one line in the debug log, starting "Autopilot: ".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class World;
}
namespace game {
class InputHandler;
}

namespace tools {

enum class Control { Left, Right, Jump, Boost };

class ControlPad {
public:
    // Finds the scene's on-screen controls again (a new scene, or none).
    void Attach(engine::World& world);

    bool Showing(Control c) const;  // pressable now: on screen, or by key when there are no controls
    // A tap: pressed now and let go before the next frame's press. False if it cannot be pressed.
    bool Tap(engine::World& world, Control c, std::string_view why);
    void Hold(engine::World& world, Control c, std::string_view why);
    void Release(engine::World& world, Control c, std::string_view why);
    bool Held(Control c) const { return held_[static_cast<int>(c)]; }
    // Lets go of taps made last frame and of holds whose control went away; before each frame.
    void BeforeFrame(engine::World& world);

    // Clicks a button by its object path if it is showing and interactable.
    static bool Click(engine::World& world, const std::string& path, std::string_view why);
    static bool Clickable(engine::World& world, const std::string& path);

private:
    engine::Button* ButtonFor(Control c) const;
    static engine::Key KeyFor(Control c);
    void Down(engine::World& world, Control c);
    void Up(engine::World& world, Control c);

    engine::Ref<game::InputHandler> controls_;
    bool keys_ = false;  // no on-screen controls: the keyboard
    bool held_[4]{};
    std::vector<Control> toRelease_;
};

}  // namespace tools
