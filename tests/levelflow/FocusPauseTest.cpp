// A station in flight pauses when the window loses the focus or the application goes to the
// background, told by the platform's own signals: SDL's events through the real window, as the
// windowed game forwards them.

#include <SDL.h>

#include <memory>

#include "app/WindowedRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/Window.h"
#include "tests/levelflow/PlanetFlight.h"

namespace test {
namespace {

class FocusPause : public PlanetFlight {
protected:
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::EventTranslator> input;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        window = engine::Window::Open({}, &error);
        if (!window) GTEST_SKIP() << "no window here: " << error;
        PlanetFlight::SetUp();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        PlanetFlight::TearDown();
        input.reset();
        window.reset();
    }
    // One SDL event, read by the window as the game's loop reads them, then a frame.
    void Signal(Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
        window->PumpEvents(*input);
        Frame();
    }
    bool Quiet() { return world->GetSubsystem<engine::AudioSystem>().mixer().muted(); }
};

TEST_F(FocusPause, TheWindowsFocusAndTheBackgroundPauseAStationInFlight) {
    Start(Record(3, 0));
    app::ForwardFocus(*window, *world);
    input = std::make_unique<engine::EventTranslator>(*world);
    PlayFromMenu();
    Frames(60);

    Signal(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Controller().levelState, State::PAUSE);
    EXPECT_EQ(world->time().timeScale, 0);
    EXPECT_TRUE(Active("Canvas/PauseMenu/Resume"));
    EXPECT_TRUE(Quiet());
    const float z = Z();
    Frames(30);
    EXPECT_EQ(Z(), z);

    Signal(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_FALSE(Quiet());
    EXPECT_EQ(Controller().levelState, State::PAUSE) << "the player resumes, not the window";

    Click("Canvas/PauseMenu/Resume");
    Frames(30);
    EXPECT_GT(Z(), z);
    Signal(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_EQ(Controller().levelState, State::PAUSE);
    EXPECT_TRUE(Quiet());
    Signal(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(Quiet());
    EXPECT_EQ(Controller().levelState, State::PAUSE);
}

}  // namespace
}  // namespace test
