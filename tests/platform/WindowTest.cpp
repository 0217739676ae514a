/*
 * Opens a real window on SDL's offscreen driver for each test and checks what it does with its GL
 * context, its events, its cursor and its frames. Events pushed into SDL's queue take effect when
 * PumpEvents runs them through an EventTranslator, after which the window calls its subscribers.
 * Pictures are checked by reading the pixels back through a PNG file before the buffers are
 * swapped. The SDL queue and the TextureLibrary are shared by the whole process, so the tests that
 * use them clear them.
 */
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "OffscreenWindow.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/CursorImage.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlScreenshot.h"
#include "engine/render/gl/GlShader.h"

using namespace engine;

namespace {

struct OffscreenWindow : ::testing::Test {
    std::unique_ptr<Window> window;

    void Open(int width, int height) {
        // SDL reads the variable when its video part starts, so this has to come before
        // Window::Open.
        test::UseOffscreenVideo();
        WindowOptions o;
        o.width = width, o.height = height;
        std::string error;
        window = Window::Open(o, &error);
        if (!window) GTEST_SKIP() << "no GL context here: " << error;
    }
    // A skip raised in SetUp keeps gtest from running the test body, so the tests can use this
    // window without a null check.
    void SetUp() override { Open(320, 180); }

    // Through the PNG file and back, as --screenshot writes it.
    test::Png Shot(const std::string& name) {
        // Call this before Swap, because GL leaves the back buffer undefined afterwards. The size
        // is in pixels, not in window points.
        PixelSize size = window->drawableSize();
        auto file = test::TempFile(name);
        std::string error;
        EXPECT_TRUE(WritePngRgba(file.string(), ReadPixelsRgba(size.width, size.height), &error)) << error;
        return test::ReadPng(file);
    }
};

// glClear ignores the viewport but keeps to the scissor box, which is how one band gets its
// colour. y counts from the bottom. The scissor test is switched off again so that it cannot clip
// later drawing.
void ClearRows(int y, int height, int width, Colour c) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, y, width, height);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

const Colour kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

}  // namespace

TEST_F(OffscreenWindow, HasACoreContextOfAtLeast3_3) {
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Version 4.1 becomes 41 and 3.3 becomes 33, so one comparison covers both numbers.
    EXPECT_GE(major * 10 + minor, 33) << window->glDescription();
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

// Odd widths catch row padding; a tall window catches swapped sides.
TEST_F(OffscreenWindow, ScreenshotIsTheRightWayUpAtAnyAspect) {
    const PixelSize sizes[] = {{320, 180}, {180, 320}, {257, 101}};
    for (PixelSize s : sizes) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        // Assigning straight away would open the new window before the old one was destroyed, with
        // two GL contexts alive in between.
        window.reset();
        Open(s.width, s.height);
        ASSERT_EQ(window->drawableSize(), s);
        glViewport(0, 0, s.width, s.height);
        ClearRows(0, s.height / 2, s.width, kRed);  // GL's bottom half
        // Takes the remaining rows and not a second half: at height 101 red gets 50 rows and blue
        // 51, so none is left uncleared.
        ClearRows(s.height / 2, s.height - s.height / 2, s.width, kBlue);
        test::Png png = Shot("split.png");
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width, s.width);
        EXPECT_EQ(png.height, s.height);
        // Row 0 of the PNG is the top, where GL's upper half is blue. An image written upside down
        // would show red here.
        EXPECT_TRUE(test::Shows(png.At(0, 0), kBlue));
        EXPECT_TRUE(test::Shows(png.At(s.width - 1, s.height - 1), kRed));
        window->Swap();
    }
}

TEST_F(OffscreenWindow, ResizeIsSignalledWithTheNewDrawableSize) {
    World world;
    EventTranslator input(world);
    std::vector<PixelSize> seen;
    window->onResized.Subscribe(this, "seen", [&](int w, int h) { seen.push_back({w, h}); });
    window->SetSize(400, 300);
    window->PumpEvents(input);
    EXPECT_EQ(window->drawableSize(), (PixelSize{400, 300}));
    ASSERT_FALSE(seen.empty());
    // Sizes reported on the way are allowed; only the last one has to be the new size.
    EXPECT_EQ(seen.back(), (PixelSize{400, 300}));
    // The test never calls SetSpace: the pump has to hand the new size to the translator, or
    // pointer positions would be scaled for the old window.
    EXPECT_EQ(input.space().drawableWidth, 400);
}

TEST_F(OffscreenWindow, FocusSignalsComeOncePerChangeAndCloseEndsTheRun) {
    World world;
    EventTranslator input(world);
    int lost = 0, gained = 0;
    window->onFocusLost.Subscribe(this, "lost", [&] { ++lost; });
    window->onFocusGained.Subscribe(this, "gained", [&] { ++gained; });
    auto push = [](Uint32 type, Uint8 what = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    // Opening the window may queue events of its own. They are pumped first because the flush
    // removes only what is already in the queue, and any left over would upset the counts.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);  // minimising loses focus too
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents(input);
    // Two losses without a gain between them count as one.
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(window->focused());

    // Here the state changes with every event: gained, lost, gained. That makes two of each in
    // total.
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    push(SDL_APP_WILLENTERBACKGROUND);
    push(SDL_APP_DIDENTERFOREGROUND);
    window->PumpEvents(input);
    EXPECT_EQ(lost, 2);
    EXPECT_EQ(gained, 2);
    EXPECT_FALSE(window->closeRequested());

    push(SDL_QUIT);
    window->PumpEvents(input);
    EXPECT_TRUE(window->closeRequested());
}

TEST_F(OffscreenWindow, FullscreenTogglesAndComesBack) {
    std::string error;
    // A driver that refuses fullscreen skips the test, with its own message as the reason.
    if (!window->SetFullscreen(true, &error)) GTEST_SKIP() << error;
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(window->SetFullscreen(false, &error)) << error;
    EXPECT_FALSE(window->fullscreen());
}

TEST_F(OffscreenWindow, TheCursorImageIsAppliedWhenTheRequestChanges) {
    // 16 x 16 pixels of 4 bytes, all 255: opaque white.
    std::vector<std::uint8_t> px(16 * 16 * 4, 255);
    TextureLibrary::Get().Add("test.Cursor", 16, 16, px);
    LogCapture log;
    CursorImage cursor;
    bool shown = cursor.Apply(*window, "test.Cursor", {8, 8});
    // Drivers without colour cursors (the offscreen one) say so once and keep the arrow.
    EXPECT_EQ(window->hasCursorImage(), shown);
    EXPECT_EQ(SDL_GetCursor() != SDL_GetDefaultCursor(), shown);
    int notShown = 0;
    // rfind with position 0 tests whether the line starts with the text, and the result adds 0 or
    // 1.
    for (const auto& line : log.texts())
        notShown += line.rfind("Cursor image 'test.Cursor' not shown: ", 0) == 0;
    EXPECT_EQ(notShown, shown ? 0 : 1);
    EXPECT_EQ(cursor.Apply(*window, "test.Cursor", {8, 8}), shown);
    EXPECT_EQ(log.lines().size(), shown ? 0u : 1u) << "asked again: nothing new";

    // A name that is no texture is broken content: one error, the system's arrow.
    EXPECT_FALSE(cursor.Apply(*window, "test.Missing", {0, 0}));
    EXPECT_FALSE(cursor.Apply(*window, "test.Missing", {0, 0}));
    // Both calls with the missing name together may log only one error.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(window->hasCursorImage());
    EXPECT_FALSE(cursor.Apply(*window, "", {0, 0}));
    TextureLibrary::Get().Clear();
}

TEST_F(OffscreenWindow, ACursorImageNeedsPixels) {
    std::string error;
    // Without pixels the call has to fail with a message and leave no cursor image set.
    EXPECT_FALSE(window->SetCursorImage(nullptr, 4, 4, 0, 0, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(window->hasCursorImage());
}

// The offscreen driver's swap does not wait for the frame: the window waits for the one before,
// so frames never pile up in the software renderer (they took gigabytes in seconds).
TEST_F(OffscreenWindow, AFrameIsDoneOnceTheNextIsShown) {
    GlShader slow;
    // The vertex shader makes the corners -1,-1 and 3,-1 and -1,3 from the vertex number alone.
    // This one triangle covers the whole window and needs no vertex buffer.
    ASSERT_TRUE(slow.Build("slow", R"(
void main() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
})",
                           R"(
uniform int loops;
out vec4 colour;
void main() {
    float v = gl_FragCoord.x;
    for (int i = 0; i < loops; ++i) v = sin(v) * 0.999 + 0.1;
    colour = vec4(fract(v), 0.0, 0.0, 1.0);
})"));
    GLuint vao = 0;
    // A core profile draws only with a vertex array bound, even when no attributes are read.
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    slow.Use();
    // 400 rounds for each of 320 x 180 pixels are about 23 million sines a frame, so a frame that
    // nobody waits for is likely to be unfinished when it is checked.
    slow.Set("loops", 400);
    GLsync previous = nullptr;
    for (int frame = 0; frame < 4; ++frame) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // Signalled once the draw before it is complete.
        GLsync drawn = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        window->Swap();
        if (previous) {
            GLint status = 0;
            // This query reads the state without waiting, so a signalled fence means that Swap did
            // the waiting. Frame 0 has no frame before it to check.
            glGetSynciv(previous, GL_SYNC_STATUS, 1, nullptr, &status);
            EXPECT_EQ(status, GL_SIGNALED) << "frame " << frame - 1;
            glDeleteSync(previous);
        }
        previous = drawn;
    }
    glDeleteSync(previous);
    glDeleteVertexArrays(1, &vao);
}
