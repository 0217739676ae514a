/*
 * Feeds hand-built SDL events to an EventTranslator and checks where each one comes out: in the
 * World's input, as calls on a pointer sink, or as the WindowSignal that Handle returns. The
 * fixture ties one world, one translator and one recording sink to a window with two pixels per
 * point. Button and finger calls reach the sink during Handle, while a key shows in the world's
 * input only after World::Frame, and the pointer position is read after FinishPump. SDL counts y
 * downwards and the engine upwards, so the expected positions are flipped as well as scaled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/EventTranslator.h"
#include "engine/platform/KeyMap.h"

using namespace engine;

namespace {

// Turns each call into one string such as "down 0 200,900", so a test can compare order, id and
// position in a single vector. Coordinates are cut to int, so the tests should use points that
// land on whole pixels.
struct Recorder final : PointerSink {
    std::vector<std::string> calls;
    void Add(const char* what, int id, Vec2 p) {
        calls.push_back(std::string(what) + " " + std::to_string(id) + " " + std::to_string(int(p.x)) + "," +
                        std::to_string(int(p.y)));
    }
    void PointerDown(int id, Vec2 p) override { Add("down", id, p); }
    void PointerUp(int id, Vec2 p) override { Add("up", id, p); }
    void PointerMoved(int id, Vec2 p) override { Add("move", id, p); }
};

// Only the scancode is filled in and the key symbol stays zero, so the tests hold for the physical
// key whatever the layout.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// SDL_Event is a union and keeps the coordinates of motion and button events in different structs,
// so the one that matches the type has to be filled. The button argument is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}

// Touch coordinates are fractions of the window from its top left, 0 to 1, not points.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

// A high-density window: 800 x 600 points on 1600 x 1200 pixels.
PointerSpace HighDensity() {
    PointerSpace s;
    s.windowWidth = 800, s.windowHeight = 600, s.drawableWidth = 1600, s.drawableHeight = 1200;
    return s;
}

struct Translator : ::testing::Test {
    World world;
    // Built from world, so it has to be declared after it.
    EventTranslator input{world};
    Recorder sink;
    void SetUp() override {
        input.SetSpace(HighDensity());
        input.SetPointerSink(&sink);
    }
};

}  // namespace

TEST(PointerSpace, FlipsToBottomLeftAndScalesToPixels) {
    struct Case {
        float x, y;
        Vec2 expected;
    };
    // A point at 100,150 has two pixels to the point: x is 100 * 2 = 200, and y is (600 - 150) * 2
    // = 900.
    const Case window[] = {
        {0, 0, {0, 1200}}, {800, 600, {1600, 0}}, {100, 150, {200, 900}}, {400, 300, {800, 600}}};
    for (const Case& c : window)
        EXPECT_EQ(HighDensity().FromWindow(c.x, c.y), c.expected) << c.x << "," << c.y;
    // A touch at 0.25,0.25 gives x = 0.25 * 1600 = 400 and y = (1 - 0.25) * 1200 = 900.
    const Case touch[] = {{0, 0, {0, 1200}}, {1, 1, {1600, 0}}, {0.25f, 0.25f, {400, 900}}};
    for (const Case& c : touch) EXPECT_EQ(HighDensity().FromTouch(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST_F(Translator, KeysReachTheNextFrameAndRepeatsAreIgnored) {
    input.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LCTRL));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK));  // no name in the game: dropped
    // Handle alone must not change what the game sees; the key goes down when the next frame
    // starts.
    EXPECT_FALSE(world.input().GetKey(Key::Right));
    world.Frame(0.02f);
    EXPECT_TRUE(world.input().GetKeyDown(Key::Right));
    EXPECT_TRUE(world.input().GetKeyDown(Key::LeftControl));

    // A repeat that arrives after the release must not hold the key again.
    input.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RIGHT));
    input.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true));
    world.Frame(0.02f);
    EXPECT_TRUE(world.input().GetKeyUp(Key::Right));
    EXPECT_FALSE(world.input().GetKey(Key::Right));
    // Control was pressed and never released, so it is still held in the second frame.
    EXPECT_TRUE(world.input().GetKey(Key::LeftControl));
}

TEST_F(Translator, TellsTheWindowWhatConcernsIt) {
    struct Case {
        const char* name;
        SDL_Event event;
        WindowSignal signal;
    };
    // Several events share a signal, since desktop and mobile report the same change differently.
    // F11 counts only on its first press: repeats from a held key would flip the mode back and
    // forth.
    const Case cases[] = {
        {"quit", Plain(SDL_QUIT), WindowSignal::Quit},
        {"close button", WindowEvent(SDL_WINDOWEVENT_CLOSE), WindowSignal::Quit},
        {"focus lost", WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), WindowSignal::FocusLost},
        {"minimised", WindowEvent(SDL_WINDOWEVENT_MINIMIZED), WindowSignal::FocusLost},
        {"to the background", Plain(SDL_APP_WILLENTERBACKGROUND), WindowSignal::FocusLost},
        {"focus gained", WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), WindowSignal::FocusGained},
        {"to the foreground", Plain(SDL_APP_DIDENTERFOREGROUND), WindowSignal::FocusGained},
        {"resized", WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), WindowSignal::Resized},
        {"F11 down", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), WindowSignal::ToggleFullscreen},
        {"F11 held", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11, true), WindowSignal::None},
        {"F11 up", KeyEvent(SDL_KEYUP, SDL_SCANCODE_F11), WindowSignal::None},
        {"Escape", KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), WindowSignal::None},
        {"mouse", Mouse(SDL_MOUSEMOTION, 3, 4), WindowSignal::None},
    };
    for (const Case& c : cases) EXPECT_EQ(input.Handle(c.event), c.signal) << c.name;
}

TEST_F(Translator, LeftMouseButtonIsPointerZeroInPixels) {
    input.Handle(Mouse(SDL_MOUSEMOTION, 100, 150));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150));
    // The right button must leave no entry in the sink, or it would look like a second press of
    // pointer 0.
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 150, SDL_BUTTON_RIGHT));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 400, 300));
    input.Handle(
        Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));  // the finger events have it
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"move 0 200,900", "down 0 200,900", "up 0 800,600"}));
    input.FinishPump();
    // The last left-button event was at 400,300. Had the touch-made press at 1,1 counted, the
    // position would be 2,1198.
    EXPECT_EQ(world.input().pointerPosition(), Vec2(800, 600));
}

// The mouse rests at window point 400,300 while the window shrinks to 400 x 300 with one pixel per
// point, which gives x = 400 and y = 300 - 300 = 0. A position converted once, when the event came
// in, would still read 800,600.
TEST_F(Translator, PointerFollowsTheMouseAcrossAResize) {
    input.Handle(Mouse(SDL_MOUSEMOTION, 400, 300));
    PointerSpace smaller;
    smaller.windowWidth = smaller.drawableWidth = 400;
    smaller.windowHeight = smaller.drawableHeight = 300;
    input.SetSpace(smaller);
    input.FinishPump();
    EXPECT_EQ(world.input().pointerPosition(), Vec2(400, 0));
}

// Finger ids start at 1 because 0 is the mouse. SDL's 71 and 72 become 1 and 2; lifting 71 frees
// 1, which 73 then takes while 72 keeps 2.
TEST_F(Translator, EachFingerHasItsOwnIdWhileItIsDown) {
    input.Handle(Finger(SDL_FINGERDOWN, 71, 0.25f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 72, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERMOTION, 71, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERUP, 71, 0.5f, 0.25f));
    input.Handle(Finger(SDL_FINGERDOWN, 73, 1, 1));  // takes the free id again
    input.Handle(Finger(SDL_FINGERUP, 72, 0.5f, 0.5f));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"down 1 400,900", "down 2 800,600", "move 1 800,900",
                                                    "up 1 800,900", "down 1 1600,0", "up 2 800,600"}));
    // Finger 72 is lifted last, at 800,600, but the position must stay with 73, which is still
    // down.
    input.FinishPump();
    EXPECT_EQ(world.input().pointerPosition(), Vec2(1600, 0));  // the first finger down
}
