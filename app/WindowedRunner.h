#pragma once
// Runs the game in a window on the real clock until the window is closed or the game quits.

#include <functional>
#include <string>

namespace engine {
class World;
class GlRenderBackend;
class Window;
}  // namespace engine

namespace app {

struct WindowedOptions {
    std::string scene;
    std::string scriptFile;      // the same input scripts as headless runs, by frame
    std::string screenshotFile;  // PNG of the frame atFrame, then the run ends
    long atFrame = -1;           // counted from 0, like script frames
    unsigned long long seed = 1;
    bool fullscreen = false;
    bool autopilot = false;     // played by tools::Autopilot, which stops pressing once through
    std::string ads = "ready";  // the local video service's mode (engine/ads/LocalAdNetwork.h)
    int width = 1280, height = 720;
    std::string fontPath;  // the interface font; empty: the renderer's default
    long frames = -1;      // ends the run after this many frames, drawn; -1: until closed
    // Writes the play's input to this file as a script that a headless run replays exactly; the
    // frame time is then fixed (1/60 s, paced to the clock), as a headless run's is.
    std::string recordFile;
    std::function<void(engine::World&, long frame)>
        beforeFrame;  // tools and tests: before each frame's events
};

// Returns the process exit status; prints one line to stderr on failure.
int RunWindowed(const WindowedOptions& options);

// With a GL context current: the world's scene and interface drawn into it at that drawable
// size. The backend returned belongs to the world; call FlushOverlay on it before each swap,
// since the interface is queued after the scene is drawn.
engine::GlRenderBackend& UseGlBackends(engine::World& world, int width, int height,
                                       const std::string& fontPath = {});

// The window's focus signals (focus lost, gone to the background, and back) become the world's
// AppFocus, which pauses a station in flight and quiets the sound.
void ForwardFocus(engine::Window& window, engine::World& world);

// On a software renderer multisampling costs more than the rest of the frame, so the run starts
// at the best quality level without it (the settings panel can still pick another). True when
// it switched.
bool PreferSoftwareQuality();

}  // namespace app
