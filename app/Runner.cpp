/*
 * Plays a scene without a window for a set number of fixed-length frames and turns the outcome
 * into an exit status. The script is loaded first, then come registration, seed, screen size,
 * world, ads and scene; after that a frame passes through the hook, the script, the autopilot and
 * the world's own step. Status 2 means the run could not start or the script failed to apply; a
 * run that ends badly gives 1 or the world's own code.
 */
#include "app/Runner.h"

#include <iostream>
#include <memory>

#include "app/Registration.h"
#include "engine/ads/Ads.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/Screen.h"
#include "tools/autopilot/Autopilot.h"

namespace app {

namespace {

// Counts the error-level lines logged while it lives.
class ErrorCounter {
public:
    // The sink captures this, so the object must stay where it is until the destructor removes the
    // sink; a copy would remove the same sink twice.
    ErrorCounter()
        : sink_(engine::Log::AddSink(
              [this](const engine::LogLine& l) { count_ += l.level == engine::LogLevel::Error; })) {}
    ~ErrorCounter() { engine::Log::RemoveSink(sink_); }
    ErrorCounter(const ErrorCounter&) = delete;
    ErrorCounter& operator=(const ErrorCounter&) = delete;
    long count() const { return count_; }

private:
    long count_ = 0;
    int sink_;
};

}  // namespace

void UseLocalAds(engine::World& world, const std::string& mode) {
    engine::LocalAdOptions ads;
    // An unknown mode leaves the default in ads.
    if (auto m = engine::ParseLocalAdMode(mode)) ads.mode = *m;
    engine::AdService::Of(world).SetNetwork(std::make_unique<engine::LocalAdNetwork>(ads));
}

int RunHeadless(const RunOptions& options) {
    // A headless run is a test or a tool: an error in its log must not pass as a clean run.
    ErrorCounter errors;
    // A bad script fails before the art is made.
    engine::InputScript script;
    engine::DriveInterface(script);
    std::string error;
    if (!options.scriptFile.empty() && !script.LoadFile(options.scriptFile, &error)) {
        std::cerr << "starlane: " << error << "\n";
        return 2;
    }
    RegisterGame();
    engine::Random::Seed(options.seed);

    engine::KeepScreenSize keepScreen;
    engine::Screen::SetSize(options.width, options.height);

    engine::World world;
    UseLocalAds(world, options.ads);
    try {
        world.LoadSceneNow(options.scene);
    } catch (const engine::ContentError& e) {
        std::cerr << "starlane: " << e.what() << "\n";
        return 2;
    }
    std::unique_ptr<tools::Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<tools::Autopilot>();
    long frame = 0;
    // After the loop, frame is the number of world frames completed, also when the autopilot
    // breaks out.
    for (; frame < options.frames && !world.quitRequested(); ++frame) {
        if (options.beforeFrame) options.beforeFrame(world, frame);
        if (!script.Apply(world, frame, &error)) {
            std::cerr << "starlane: " << options.scriptFile << ": " << error << "\n";
            return 2;
        }
        if (autopilot) {
            // The autopilot gets game time: at timeScale 0.5 a 1/60 s frame counts as 1/120 s.
            autopilot->BeforeFrame(world, options.dt * world.time().timeScale);
            if (autopilot->finished()) {
                engine::Log::Info("Autopilot: played through in " + std::to_string(frame) + " frames");
                break;
            }
        }
        world.Frame(options.dt);
    }
    if (!script.Finish(world, frame, &error)) {
        std::cerr << "starlane: " << options.scriptFile << ": " << error << "\n";
        return 1;
    }
    // Comes after Finish, so a script that fails there is reported by its own message. A non-zero
    // code from the world wins over 1.
    if (errors.count() > 0) {
        std::cerr << "starlane: the run logged " << errors.count()
                  << (errors.count() == 1 ? " error" : " errors") << " (see the log)\n";
        return world.exitCode() != 0 ? world.exitCode() : 1;
    }
    if (world.exitCode() != 0) std::cerr << "starlane: the run ended with errors (see the log)\n";
    return world.exitCode();
}

}  // namespace app
