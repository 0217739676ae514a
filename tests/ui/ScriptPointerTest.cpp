// Scripted press, release and click lines reaching widgets through the interface's dispatch by
// object path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

using namespace engine;

namespace {
// Keeps all three kinds of call in one list, so the tests can check their order as well as their
// number.
class Pad : public Component, public PointerTarget {
public:
    STARLANE_COMPONENT(Pad);
    std::vector<std::string> seen;
    bool interactable = true;
    bool PointerInteractable() const override { return interactable; }
    void OnPointerDown() override { seen.push_back("down"); }
    void OnPointerUp() override { seen.push_back("up"); }
    void OnPointerClick() override { seen.push_back("click"); }
};
}  // namespace

TEST(InputScript, PointerActionsByPath) {
    World world;
    Object* canvas = world.CreateObject("Canvas");
    auto* pad = world.CreateObject("Play", canvas)->AddComponent<Pad>();
    world.CreateObject("Off", canvas)->SetActive(false);
    InputScript s;
    s.SetPointer(PointerAction);
    std::string error;
    ASSERT_TRUE(
        s.Parse("0 press Canvas/Play\n1 release Canvas/Play\n2 click Canvas/Play\n"
                "3 press Canvas/Play\n4 cancel Canvas/Play\n5 release Canvas/Play\n",
                &error));
    // No world.Frame runs between the lines, so the calls have to reach the pad inside Apply
    // itself.
    for (long f = 0; f < 6; ++f) ASSERT_TRUE(s.Apply(world, f, &error)) << error;
    // A release clicks only what its own press took; a cancel never clicks.
    EXPECT_EQ(pad->seen,
              (std::vector<std::string>{"down", "up", "click", "down", "up", "click", "down", "up", "up"}));

    pad->interactable = false;
    InputScript again;
    again.SetPointer(PointerAction);
    ASSERT_TRUE(again.Parse("0 click Canvas/Play", &error));
    // A widget that is not interactable is no script error: Apply succeeds and the count stays at
    // nine.
    EXPECT_TRUE(again.Apply(world, 0, &error));
    EXPECT_EQ(pad->seen.size(), 9u);  // ignored

    struct Case {
        const char* line;
        const char* error;
    } cases[] = {{"4 click Canvas/Nope", "script line 1: no object 'Canvas/Nope'"},
                 {"4 click Canvas/Off", "script line 1: 'Canvas/Off' is not active"},
                 {"4 click Canvas", "script line 1: 'Canvas' has nothing to press"}};
    // These paths parse without trouble and fail only when the line is carried out, so Apply must
    // be given the line's own frame, 4. The message counts script lines, not frames.
    for (auto& c : cases) {
        InputScript bad;
        bad.SetPointer(PointerAction);
        ASSERT_TRUE(bad.Parse(c.line, &error));
        EXPECT_FALSE(bad.Apply(world, 4, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
