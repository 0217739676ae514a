#include "app/Runner.h"

#include <iostream>

#include "app/Registration.h"
#include "engine/core/Engine.h"

namespace app {

int RunHeadless(const RunOptions& options) {
    RegisterAllComponents();
    engine::Random::Seed(options.seed);

    engine::InputScript script;
    std::string error;
    if (!options.scriptFile.empty() && !script.LoadFile(options.scriptFile, &error)) {
        std::cerr << "starlane: " << error << "\n";
        return 2;
    }

    engine::World world;
    try {
        world.LoadSceneNow(options.scene);
    } catch (const engine::ContentError& e) {
        std::cerr << "starlane: " << e.what() << "\n";
        return 2;
    }
    long frame = 0;
    for (; frame < options.frames && !world.quitRequested(); ++frame) {
        if (!script.Apply(world, frame, &error)) {
            std::cerr << "starlane: " << options.scriptFile << ": " << error << "\n";
            return 2;
        }
        world.Frame(options.dt);
    }
    if (!script.Finish(world, frame, &error)) {
        std::cerr << "starlane: " << options.scriptFile << ": " << error << "\n";
        return 1;
    }
    if (world.exitCode() != 0) std::cerr << "starlane: the run ended with errors (see the log)\n";
    return world.exitCode();
}

}  // namespace app
