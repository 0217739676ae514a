/*
 * Loads a demo scene of buttons and a volume slider and works it through two input routes: a text
 * script applied frame by frame, and pointer events at screen positions. The outcome is read back
 * mainly from the captured log, in order. The fixture registers the UI components and sets the
 * content root and screen size before it loads the scene, and each test gets a fresh world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Ui.h"

namespace {

using Texts = std::vector<std::string>;

class WidgetsDemoTest : public ::testing::Test {
protected:
    WidgetsDemoTest() {
        engine::RegisterUiComponents();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::Screen::SetSize(1280, 720);
        world.LoadSceneNow("WidgetsDemo");
    }
    ~WidgetsDemoTest() override { engine::content::SetRoot({}); }

    // Script lines for frame f go in before the world runs that frame, and the count is exclusive:
    // 12 runs frames 0 to 11. A failed ASSERT here leaves Fly, not the calling test.
    void Fly(const std::string& script, long frames) {
        engine::InputScript input;
        input.SetPointer(engine::PointerAction);
        std::string error;
        ASSERT_TRUE(input.Parse(script, &error)) << error;
        for (long f = 0; f < frames; ++f) {
            ASSERT_TRUE(input.Apply(world, f, &error)) << error;
            world.Frame(1.0f / 60);
        }
    }
    // Keeps the log's order but drops unrelated lines, so the tests can compare the whole list.
    Texts Messages() const {
        Texts out;
        for (auto& t : log.texts())
            if (t.find(" clicked") != std::string::npos || t == "Volume changed") out.push_back(t);
        return out;
    }

    // Declared before world, so it is built first and outlives it.
    engine::LogCapture log;
    engine::World world;
};

TEST_F(WidgetsDemoTest, ScriptedClicksLogInOrderAndTheLockedButtonStaysSilent) {
    Fly(R"(# three coloured buttons and a locked one
2 click Canvas/Buttons/Red
4 click Canvas/Buttons/Locked
5 click Canvas/Buttons/Blue
5 click Canvas/Buttons/Green
8 press Canvas/Buttons/Locked
9 release Canvas/Buttons/Locked
10 click Canvas/Buttons/Red
)",
        12);
    EXPECT_EQ(Messages(), (Texts{"Red clicked", "Blue clicked", "Green clicked", "Red clicked"}));
    EXPECT_EQ(log.Count("Locked clicked"), 0);
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(WidgetsDemoTest, PointerOnTheScreenWorksTheSameScene) {
    auto& ui = world.GetSubsystem<engine::UiSystem>();
    auto centre = [&](const char* path) {
        return world.FindPath(path)->GetComponent<engine::UIRect>()->ScreenRect().centre();
    };
    for (const char* path : {"Canvas/Buttons/Green", "Canvas/Buttons/Locked", "Canvas/Buttons/Red"}) {
        ui.PointerDown(centre(path));
        ui.PointerUp(centre(path));
        world.Frame(1.0f / 60);
    }
    // Drag the volume slider to its top end: one change, the fill follows.
    auto* slider = world.FindPath("Canvas/Volume")->GetComponent<engine::Slider>();
    engine::Rect bar = world.FindPath("Canvas/Volume")->GetComponent<engine::UIRect>()->ScreenRect();
    // Pressed three percent short of the bar's end, yet the full value of 10 is expected.
    ui.PointerDown({bar.x + bar.width * 0.97f, bar.centre().y});
    ui.PointerUp({bar.x + bar.width * 0.97f, bar.centre().y});
    world.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_FLOAT_EQ(world.FindPath("Canvas/Volume/Fill")->GetComponent<engine::Image>()->fillAmount(), 1);
    EXPECT_EQ(Messages(), (Texts{"Green clicked", "Red clicked", "Volume changed"}));
}

TEST_F(WidgetsDemoTest, UnknownPathInTheScriptIsAClearError) {
    engine::InputScript input;
    input.SetPointer(engine::PointerAction);
    std::string error;
    // Parsing accepts a path the scene lacks; the error is expected from Apply, once frame 0 is
    // due.
    ASSERT_TRUE(input.Parse("0 click Canvas/Buttons/Purple\n", &error)) << error;
    EXPECT_FALSE(input.Apply(world, 0, &error));
    EXPECT_NE(error.find("Canvas/Buttons/Purple"), std::string::npos) << error;
}

}  // namespace
