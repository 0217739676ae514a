// The windowed run in process, on the offscreen video driver: scene, script, real clock, the
// clear backend and the screenshot.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "OffscreenWindow.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {

// Space repaints the camera's background, Escape quits; it notes the longest frame it saw.
class Repaint final : public Component {
public:
    STARLANE_COMPONENT(Repaint);
    Colour pressedColour;
    // Static because RunWindowed builds the scene itself and the tests hold no pointer to the
    // component. The values outlive a run and have to be zeroed before the next.
    static inline float longestFrame = 0;
    static inline long frames = 0;
    // The name has to match the key in Tiny.json, where the pressed colour is set.
    static void Describe(ComponentType<Repaint>& t) { t.field("pressedColour", &Repaint::pressedColour); }

protected:
    void OnUpdate() override {
        longestFrame = std::max(longestFrame, Time::unscaledDeltaTime());
        ++frames;
        // GetKeyDown holds only in the frame of the press, but nothing sets the colour back, so
        // later frames keep it.
        if (Input::Current().GetKeyDown(Key::Space))
            object().GetComponent<Camera>()->backgroundColour = pressedColour;
        if (Input::Current().GetKeyDown(Key::Escape)) world().Quit();
    }
};

// The same numbers stand in the scene that SetUp writes; change both together.
const Colour kStart{0.1f, 0.2f, 0.3f, 1}, kPressed{0.9f, 0.5f, 0.1f, 1};

class Runner : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        test::UseOffscreenVideo();
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card here, and ALSA would talk on stderr
        std::string error;
        // Only tests whether a window can be had; it is closed again at once.
        if (!Window::Open({}, &error)) GTEST_SKIP() << "no GL context here: " << error;
        // Has to come before a run, because the scene names this component by its type.
        ComponentRegistry::Get().Register<Repaint>();
        root = test::TempFile("content");
        // Clears what an earlier run of the same test left behind.
        std::filesystem::remove_all(root);
        Write("scenes/Tiny.json", R"({"objects": [{"name": "Main Camera", "components": [
            {"type": "Camera", "backgroundColour": [0.1, 0.2, 0.3, 1]},
            {"type": "Repaint", "pressedColour": [0.9, 0.5, 0.1, 1]}]}]})");
        content::SetRoot(root);
        Repaint::longestFrame = 0;
        Repaint::frames = 0;
    }
    // The content root is global, so it is put back for the tests that follow.
    void TearDown() override { content::SetRoot({}); }

    std::string Write(const std::string& relative, const std::string& text) {
        auto p = root / relative;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a run reads it.
        std::ofstream(p) << text;
        return p.string();
    }
    // Callers that want no screenshot pass an empty name and -1.
    app::WindowedOptions Tiny(const std::string& shot, long atFrame) {
        app::WindowedOptions o;
        o.scene = "Tiny";
        o.screenshotFile = shot;
        o.atFrame = atFrame;
        o.width = 240, o.height = 135;
        return o;
    }
};

}  // namespace

TEST_F(Runner, ScreenshotShowsTheCameraBackgroundAfterTheScriptedInput) {
    struct Case {
        const char* name;
        std::string script;
        Colour expected;
    };
    const Case cases[] = {
        {"no input", "", kStart},
        {"Space on frame 1", "1 key down Space\n2 key up Space\n", kPressed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp zeroes these once per test, but this loop makes two runs.
        Repaint::longestFrame = 0;
        Repaint::frames = 0;
        auto shot = test::TempFile(std::string(c.name) + ".png");
        // A picture left from before would pass the checks even if this run wrote none.
        std::filesystem::remove(shot);
        app::WindowedOptions o = Tiny(shot.string(), 3);
        if (!c.script.empty()) o.scriptFile = Write("input.script", c.script);
        ASSERT_EQ(app::RunWindowed(o), 0);
        test::Png png = test::ReadPng(shot);
        ASSERT_TRUE(png.ok());
        EXPECT_EQ(png.width, 240);
        EXPECT_EQ(png.height, 135);
        // Opposite corners, so the colour has to fill the whole picture.
        EXPECT_TRUE(test::Shows(png.At(0, 0), c.expected));
        EXPECT_TRUE(test::Shows(png.At(239, 134), c.expected));
        EXPECT_EQ(Repaint::frames, 4);  // frames 0 to 3
        // The run follows the real clock, so the exact step is unknown. It must be above zero, and
        // no frame may see more than 0.1 s, however long loading took.
        EXPECT_GT(Repaint::longestFrame, 0);
        EXPECT_LE(Repaint::longestFrame, 0.1f);
    }
}

TEST_F(Runner, TheGameQuittingEndsTheRun) {
    app::WindowedOptions o = Tiny("", -1);
    o.scriptFile = Write("quit.script", "5 key down Escape\n");
    EXPECT_EQ(app::RunWindowed(o), 0);
    // Escape goes down in frame 5, which still runs to its end: frames 0 to 5 make six. Tiny sets
    // no frame count here, so the quit is what ends the run.
    EXPECT_EQ(Repaint::frames, 6);
}

TEST_F(Runner, FailuresSayWhyInOneLine) {
    struct Case {
        const char* name;
        app::WindowedOptions options;
        std::string says;
        bool noDisplay = false;
    };
    std::vector<Case> cases = {
        {"missing scene", Tiny("", -1), "scenes/Missing.json: file not found"},
        {"screenshot without a frame", Tiny("x.png", -1), "--screenshot needs --at-frame"},
        {"quit before the screenshot", Tiny(test::TempFile("never.png").string(), 50),
         "ended before frame 50"},
        {"bad script", Tiny("", -1), "line 1:"},
        {"no display", Tiny("", -1), "no display", true},
    };
    // These lines complete rows of the table by index, so a new row must not shift them.
    cases[0].options.scene = "Missing";
    cases[2].options.scriptFile = Write("quit.script", "5 key down Escape\n");
    cases[3].options.scriptFile = Write("bad.script", "1 key down Sideways\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The display variables are taken away for this one case and put back right after the run,
        // before any check. One that was not set stays unset.
        std::vector<std::pair<const char*, std::string>> hidden;
        if (c.noDisplay)
            for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
                // The value is copied into a string first, as the pointer from getenv may not
                // survive unsetenv.
                if (const char* v = std::getenv(name)) hidden.emplace_back(name, v);
                unsetenv(name);
            }
        ::testing::internal::CaptureStderr();
        int status = app::RunWindowed(c.options);
        std::string err = ::testing::internal::GetCapturedStderr();
        for (auto& [name, value] : hidden) setenv(name, value.c_str(), 1);
        EXPECT_NE(status, 0);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
        // Counts every newline on stderr, so stray output from a library would fail this too; that
        // is one reason for the dummy audio driver in SetUp.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
}
