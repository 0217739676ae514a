#pragma once
// Runs the game in a world for a number of frames: headless with a fixed frame time, so the
// same arguments give the same run to the bit.

#include <functional>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace app {

struct RunOptions {
    std::string scene;
    long frames = 600;
    float dt = 1.0f / 60.0f;
    std::string scriptFile;
    unsigned long long seed = 1;
    bool autopilot = false;          // played by tools::Autopilot; the run ends when it has played through
    std::string ads = "ready";       // the local video service's mode (engine/ads/LocalAdNetwork.h)
    int width = 1280, height = 720;  // the screen the interface lays itself out for
    std::function<void(engine::World&, long frame)>
        beforeFrame;  // tools and tests: before each frame's input
};

// The video offers of the run come from the game's own local service in that mode (a name
// ParseLocalAdMode knows; anything else keeps the default).
void UseLocalAds(engine::World& world, const std::string& mode);

// Returns the process exit status; prints one line to stderr on failure. A run whose log holds
// an error-level line fails too (status 1), saying how many there were.
int RunHeadless(const RunOptions& options);

}  // namespace app
