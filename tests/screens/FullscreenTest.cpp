// F11 in the real window (SDL's offscreen driver, in process): the window goes fullscreen on the
// display, and the interface is laid out again for the display's size, the main menu fitting it
// (tests/support/LayoutCheck.h); F11 again leaves fullscreen. (The offscreen driver keeps the
// fullscreen size after that, where a desktop restores the window's, so the size back is the
// resize tests' part.) A recording of the play writes the size down.

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "tests/platform/OffscreenWindow.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Registration.h"

namespace {

void F11() {
    for (bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&e);
    }
}

struct Seen {
    int width, height;
    bool fullscreen;
    std::vector<std::string> problems;
};

TEST(Fullscreen, F11SwitchesAndTheInterfaceIsLaidOutForEachSize) {
    test::UseOffscreenVideo();
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    SDL_DisplayMode display{};
    {
        auto probe = engine::Window::Open({}, &error);
        if (!probe) GTEST_SKIP() << "no GL context here: " << error;
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &display), 0) << SDL_GetError();
    }

    test::RegisterAllComponents();  // the demo's driver too
    const auto script = test::TempFile("menu.script");
    {
        std::ofstream out(script);
        out << "1 click Canvas/Demo/MainMenu\n";
    }
    app::WindowedOptions w;
    w.scene = "PanelsDemo";
    w.scriptFile = script.string();
    w.width = 1280, w.height = 720;
    w.frames = 70;
    const auto recording = test::TempFile("play.script");
    w.recordFile = recording.string();
    std::vector<Seen> seen;
    w.beforeFrame = [&](engine::World& world, long frame) {
        if (frame == 10 || frame == 40) F11();
        if (frame == 30 || frame == 60)
            seen.push_back({engine::Screen::width(), engine::Screen::height(),
                            (SDL_GetWindowFlags(SDL_GL_GetCurrentWindow()) & SDL_WINDOW_FULLSCREEN) != 0,
                            test::LayoutProblems(world, engine::FindByPath(world, "Canvas/MainMenu"))});
    };
    ASSERT_EQ(app::RunWindowed(w), 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].fullscreen);
    EXPECT_EQ(seen[0].width, display.w);
    EXPECT_EQ(seen[0].height, display.h);
    for (const std::string& p : seen[0].problems) ADD_FAILURE() << display.w << "x" << display.h << ": " << p;
    EXPECT_FALSE(seen[1].fullscreen);
    // A recording of the play keeps the size, so that its replay lays the interface out alike.
    std::ifstream in(recording);
    const std::string want = " resize " + std::to_string(display.w) + "x" + std::to_string(display.h);
    bool resized = false;
    for (std::string line; std::getline(in, line);)
        resized = resized || (line.size() > want.size() && line.ends_with(want));
    EXPECT_TRUE(resized) << "no '" << want << "' line in " << recording;
}

}  // namespace
