/*
 * Checks scripted input from its text to its effect. Parse turns lines holding a frame number, an
 * action and its arguments into actions, or fails naming the line at fault; Apply then carries out
 * the actions due at a given frame on a World. The tests call Apply just before World::Frame and
 * read the key states after it. Click and resize lines also need something to receive them, and
 * when that is absent it is Apply, not Parse, that reports the failure.
 */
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
        {"4 resize 1280", "line 1: expected 'resize WxH'"},
        {"4 resize 0x720", "line 1: expected 'resize WxH'"},
        {"4 resize 1280x-720", "line 1: expected 'resize WxH'"},
        {"4 resize 99999x720", "line 1: expected 'resize WxH'"},
        {"4 resize 1280x720 now", "line 1: unexpected 'now'"},
    };
    // Each case gets a fresh script, so one failure cannot affect the next, and find() lets the
    // message carry more text around the expected part.
    for (auto& c : cases) {
        InputScript s;
        std::string error;
        EXPECT_FALSE(s.Parse(c.text, &error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
    InputScript ok;
    std::string error;
    EXPECT_TRUE(ok.Parse(
        "# comment\n120 key down Right\n\n130 key up Right  # done\n300 click Canvas/Main Menu/Play\n",
        &error))
        << error;
    ASSERT_EQ(ok.actions().size(), 3u);
    // The spaces in "Main Menu" belong to the path. The comment line and the blank line make no
    // actions, which leaves three.
    EXPECT_EQ(ok.actions()[2].path, "Canvas/Main Menu/Play");
}

TEST(Input, PressedAndReleasedHoldForOneFrameAtAnyTimeScale) {
    World world;
    world.SetTimeScale(0);
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("1 key down Space\n3 key up Space\n5 key down Left\n5 key up Left\n", &error))
        << error;
    struct Seen {
        bool held, down, up;
    };
    std::vector<Seen> space, left;
    // Actions for frame f go in before Frame runs and the state is sampled after it, so index f
    // shows what frame f saw. Space goes down at 1, is held at 2, comes up at 3 and shows no edge
    // at 4.
    for (long f = 0; f < 7; ++f) {
        ASSERT_TRUE(s.Apply(world, f, &error)) << error;
        world.Frame(0.02f);
        space.push_back({world.input().GetKey(Key::Space), world.input().GetKeyDown(Key::Space),
                         world.input().GetKeyUp(Key::Space)});
        left.push_back({world.input().GetKey(Key::Left), world.input().GetKeyDown(Key::Left),
                        world.input().GetKeyUp(Key::Left)});
    }
    EXPECT_TRUE(space[1].down && space[1].held);
    EXPECT_TRUE(!space[2].down && space[2].held);
    EXPECT_TRUE(space[3].up && !space[3].held);
    EXPECT_FALSE(space[4].up);
    // Down and up between the same two frames: both edges seen, not held.
    EXPECT_TRUE(left[5].down && left[5].up && !left[5].held);
}

TEST(InputScript, PointerLinesWithoutAnInterfaceFailWithTheLine) {
    World world;
    world.CreateObject("Canvas");
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("\n3 click Canvas", &error)) << error;
    EXPECT_FALSE(s.Apply(world, 3, &error));
    EXPECT_EQ(error, "script line 2: no interface to click 'Canvas'");
}

TEST(InputScript, ResizeLinesGoToTheScreensHolder) {
    World world;
    InputScript s;
    std::string error;
    ASSERT_TRUE(s.Parse("2 resize 2520x1080\n", &error)) << error;
    EXPECT_FALSE(s.Apply(world, 2, &error));
    EXPECT_EQ(error, "script line 1: no screen to resize");

    std::vector<std::pair<int, int>> sizes;
    // Parsed afresh after the failure; the single entry in sizes then means one resize, delivered
    // at frame 2 and not at frame 1.
    ASSERT_TRUE(s.Parse("2 resize 2520x1080\n", &error)) << error;
    s.SetResizer([&](World&, int w, int h) { sizes.emplace_back(w, h); });
    EXPECT_TRUE(s.Apply(world, 1, &error));
    EXPECT_TRUE(sizes.empty());
    EXPECT_TRUE(s.Apply(world, 2, &error)) << error;
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{2520, 1080}}));
}
