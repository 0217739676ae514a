#include "app/Runner.h"

#include <iostream>

#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "engine/ui/PointerAction.h"

namespace app {

int RunHeadless(const RunOptions& options) {
    RegisterGame();
    engine::Random::Seed(options.seed);

    engine::InputScript script;
    script.SetPointer(engine::PointerAction);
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
    for (long frame = 0; frame < options.frames && !world.quitRequested(); ++frame) {
        if (!script.Apply(world, frame, &error)) {
            std::cerr << "starlane: " << options.scriptFile << ": " << error << "\n";
            return 2;
        }
        world.Frame(options.dt);
    }
    if (world.exitCode() != 0) std::cerr << "starlane: the run ended with errors (see the log)\n";
    return world.exitCode();
}

}  // namespace app
