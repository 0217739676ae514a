#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

TEST(InputScript, BadLinesNameTheirLineNumber) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"10 key down Right\nx key down Left", "line 2: 'x' is not a frame number"},
        {"10 key sideways Right", "line 1: expected 'down' or 'up'"},
        {"\n\n5 key down Hyper", "line 3: unknown key 'Hyper'"},
        {"5 tap Canvas/Button", "line 1: unknown action 'tap'"},
        {"5 click", "line 1: missing the object path"},
        {"-1 key down Space", "line 1: '-1' is not a frame number"},
        {"7", "line 1: missing action"},
    };
    for (auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
    InputScript ok;
    std::string error;
    EXPECT_TRUE(ok.Parse("# comment\n120 key down Right\n\n130 key up Right  # done\n300 click Canvas/Main Menu/Play\n", &error))
        << error;
    ASSERT_EQ(ok.actions().size(), 3u);
    EXPECT_EQ(ok.actions()[2].path, "Canvas/Main Menu/Play");
}

TEST(Input, PressedAndReleasedHoldForOneFrameAtAnyTimeScale) {
    World world;
    world.SetTimeScale(0);
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("1 key down Space\n3 key up Space\n5 key down Left\n5 key up Left\n", &error)) << error;
    struct Seen {
        bool held, down, up;
    };
    std::vector<Seen> space, left;
    for (long f = 0; f < 7; ++f) {
        ASSERT_TRUE(s.Apply(world, f, &error)) << error;
        world.Frame(0.02f);
        space.push_back({world.input().GetKey(Key::Space), world.input().GetKeyDown(Key::Space), world.input().GetKeyUp(Key::Space)});
        left.push_back({world.input().GetKey(Key::Left), world.input().GetKeyDown(Key::Left), world.input().GetKeyUp(Key::Left)});
    }
    EXPECT_TRUE(space[1].down && space[1].held);
    EXPECT_TRUE(!space[2].down && space[2].held);
    EXPECT_TRUE(space[3].up && !space[3].held);
    EXPECT_FALSE(space[4].up);
    // Down and up between the same two frames: both edges seen, not held.
    EXPECT_TRUE(left[5].down && left[5].up && !left[5].held);
}

namespace {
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
    std::string error;
    ASSERT_TRUE(s.Parse("0 press Canvas/Play\n1 release Canvas/Play\n2 click Canvas/Play\n", &error));
    for (long f = 0; f < 3; ++f) ASSERT_TRUE(s.Apply(world, f, &error)) << error;
    EXPECT_EQ(pad->seen, (std::vector<std::string>{"down", "up", "down", "up", "click"}));

    pad->interactable = false;
    InputScript again;
    ASSERT_TRUE(again.Parse("0 click Canvas/Play", &error));
    EXPECT_TRUE(again.Apply(world, 0, &error));
    EXPECT_EQ(pad->seen.size(), 5u);  // ignored

    struct Case {
        const char* line;
        const char* error;
    } cases[] = {{"4 click Canvas/Nope", "script line 1: no object 'Canvas/Nope'"},
                 {"4 click Canvas/Off", "script line 1: 'Canvas/Off' is not active"},
                 {"4 click Canvas", "script line 1: 'Canvas' has nothing to press"}};
    for (auto& c : cases) {
        InputScript bad;
        ASSERT_TRUE(bad.Parse(c.line, &error));
        EXPECT_FALSE(bad.Apply(world, 4, &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
