#pragma once
// What a player needs of a screen, checked from the canvases' rectangles as the interface lays
// them out at the current screen size (engine::Screen):
// - everything that draws or takes the pointer lies on the screen;
// - no widget (a button, or a slider or list the player moves) overlaps another widget or a
//   label that is not its own (or wholly on it), and no two labels overlap;
// - a touch at a widget's centre, and halfway from there to each corner, reaches that widget;
// - each widget is at least kMinTouchMm across both ways on a phone-sized screen: the screen is
//   taken for a phone held sideways, kPhoneShortSideMm across its shorter side (at 2400x1080,
//   366 dots per inch and 130 px to a widget). A layout large enough to touch there is large
//   enough on any screen of that many pixels.
// The rows of an open dropdown list lie over the rest: they need only be on the screen and large
// enough. Below a modal panel the screen may be covered on purpose: name the panel as the top, and the
// last three checks hold for what is inside it.

#include <string>
#include <vector>

namespace engine {
class World;
class Object;
}  // namespace engine

namespace test {

constexpr float kMinTouchMm = 9;
constexpr float kPhoneShortSideMm = 75;

struct ScreenSize {
    int width, height;
};
// From the narrowest shape the game is laid out for to the widest: a small 4:3 window, a 4:3
// tablet, a laptop, a phone held sideways (20:9 and 21:9) and a 21:9 monitor.
inline constexpr ScreenSize kScreens[] = {{800, 600},   {1024, 768},  {1280, 720},
                                          {2400, 1080}, {2520, 1080}, {3440, 1440}};
std::string Name(ScreenSize s);  // "1280x720"

// One line per fault, naming the objects by path; empty when the layout holds.
std::vector<std::string> LayoutProblems(const engine::World& world, const engine::Object* top = nullptr);

// The size in pixels a widget needs on the current screen (engine::Screen).
float MinTouchPixels();

}  // namespace test
