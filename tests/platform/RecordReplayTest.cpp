// A play in the window recorded with its input (keys, a gamepad, the pointer on on-screen
// buttons, the window's focus) and replayed headless from the recording: the same log.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "OffscreenWindow.h"
#include "app/Runner.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Window.h"
#include "engine/ui/Ui.h"
#include "tools/provingground/ProvingGroundComponents.h"

using namespace engine;

namespace {

// The window is opened at this size and the replay is given the same one. Mouse also needs the
// height to flip y.
constexpr int kWidth = 640, kHeight = 360;

// SDL copies the event into its queue, so the address of a parameter is enough.
void Push(SDL_Event e) { SDL_PushEvent(&e); }

void Key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    Push(e);
}

// The mouse at the centre of the widget at path (window coordinates run top-down).
void Mouse(World& world, const char* path, bool down, float dx = 0) {
    // The path has to name an object that exists by this frame and has a UIRect.
    Rect r = world.FindPath(path)->GetComponent<UIRect>()->ScreenRect();
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<int>(r.centre().x + dx);
    // ScreenRect counts y from the bottom: a centre at y = 60 becomes 360 - 60 = 300 in the
    // window.
    e.button.y = kHeight - static_cast<int>(r.centre().y);
    Push(e);
}

// Pad buttons come out of the recording as keys: button A is written as "key down PadA".
void PadButton(Uint8 button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 7;
    e.cbutton.button = button;
    Push(e);
}

void Focus(bool gained) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    Push(e);
}

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The log, formatted as --log writes it, without what the window notes about the machine.
std::vector<std::string> GameLines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const LogLine& l : log.lines())
        if (l.level != LogLevel::Device) out.push_back(Log::Format(l));
    return out;
}

// Where the jet is, to the last bit, every 30 frames: the log then shows any drift.
void LogTheJet(World& world, long frame) {
    if (frame % 30 != 0) return;
    Object* jet = world.Find("Jet0");
    if (!jet) return;
    Vec3 p = jet->position();
    char line[128];
    // %a prints the exact value in hexadecimal, 1.5 as 0x1.8p+0 for instance, so a difference in
    // the last bit changes the line. Rounded decimals could hide it.
    std::snprintf(line, sizeof line, "frame %ld jet at %a %a %a", frame, p.x, p.y, p.z);
    Log::Info(line);
}

TEST(Recording, AWindowedPlayReplaysHeadlessToTheSameLog) {
    test::UseOffscreenVideo();
    // The 0 keeps an audio driver that the environment already names.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    // Only a probe: this window is destroyed at once, and RunWindowed opens its own.
    if (!Window::Open({}, &error)) GTEST_SKIP() << "no GL context here: " << error;
    tools::RegisterProvingGroundComponents();
    const auto file = test::TempFile("play.script");

    app::WindowedOptions w;
    w.scene = "ProvingGround";
    w.width = kWidth, w.height = kHeight;
    w.frames = 600;
    w.recordFile = file.string();
    // Runs before each frame, and what it pushes is recorded under that same frame number. The jet
    // is logged in both runs, but the switch belongs to the windowed one alone, as the replay
    // takes its input from the file.
    w.beforeFrame = [](World& world, long frame) {
        LogTheJet(world, frame);
        switch (frame) {
            case 90:
                Key(SDL_SCANCODE_LEFT, true);
                break;
            case 92:
                Key(SDL_SCANCODE_LEFT, false);
                break;
            case 200:
                Mouse(world, "Canvas/Controls/Right", true);
                break;
            case 204:
                Mouse(world, "Canvas/Controls/Right", false);
                break;
            case 300:
                Mouse(world, "Canvas/Controls/Boost", true);
                break;
            case 330:
                // The shift of 300 pixels puts the release off the button, so it is recorded as a
                // cancel and not as a release.
                Mouse(world, "Canvas/Controls/Boost", false, 300);
                break;  // lifted elsewhere
            case 400:
                PadButton(SDL_CONTROLLER_BUTTON_A, true);
                break;
            case 402:
                PadButton(SDL_CONTROLLER_BUTTON_A, false);
                break;
            case 450:
                Focus(false);
                break;
            case 460:
                Focus(true);
                break;
            default:
                break;
        }
    };
    LogCapture played;
    ASSERT_EQ(app::RunWindowed(w), 0);
    const std::string recording = Read(file);
    // Presses are recorded by widget path and not by coordinates. The search is for substrings, so
    // other lines may stand between these.
    for (const char* line : {"90 key down Left", "92 key up Left", "200 press Canvas/Controls/Right",
                             "204 release Canvas/Controls/Right", "300 press Canvas/Controls/Boost",
                             "330 cancel Canvas/Controls/Boost", "400 key down PadA", "402 key up PadA",
                             "450 focus lost", "460 focus gained", "# 600 frames played"})
        EXPECT_NE(recording.find(line), std::string::npos) << line << " in\n" << recording;
    // Taken out before Clear empties the capture; the replay is compared with this copy.
    const auto playedLines = GameLines(played);
    played.Clear();

    // Scene, frame count and size repeat the windowed run, so that only the source of the input
    // differs.
    app::RunOptions h;
    h.scene = "ProvingGround";
    h.frames = 600;
    h.width = kWidth, h.height = kHeight;
    h.scriptFile = file.string();
    h.beforeFrame = LogTheJet;
    LogCapture replayed;
    ASSERT_EQ(app::RunHeadless(h), 0);
    // Two logs without a jet would be equal too, hence the count after this. Frames 0 to 599 hold
    // 20 multiples of 30, and more than 15 of them must have found the jet.
    EXPECT_EQ(GameLines(replayed), playedLines);
    // The jet was there to follow.
    EXPECT_GT(std::count_if(playedLines.begin(), playedLines.end(),
                            [](const std::string& l) { return l.find(" jet at ") != std::string::npos; }),
              15);
}

}  // namespace
