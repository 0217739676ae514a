#pragma once
// Runs the game in a window on the real clock until the window is closed or the game quits.

#include <string>

namespace app {

struct WindowedOptions {
    std::string scene;
    std::string scriptFile;      // the same input scripts as headless runs, by frame
    std::string screenshotFile;  // PNG of the frame atFrame, then the run ends
    long atFrame = -1;           // counted from 0, like script frames
    unsigned long long seed = 1;
    bool fullscreen = false;
    int width = 1280, height = 720;
};

// Returns the process exit status; prints one line to stderr on failure.
int RunWindowed(const WindowedOptions& options);

}  // namespace app
