// Feeds arbitrary bytes to the scene and template reader, with every component type the game
// registers: each input must build, or be refused with one content error; nothing else may
// escape, crash or over-read.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/Registration.h"
#include "engine/core/Engine.h"
#include "tools/panelsdemo/PanelsDemoDriver.h"
#include "tools/provingground/ProvingGroundComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Templates an input places come from the shipped content, as in a game.
    engine::content::SetRoot(STARLANE_CONTENT_DIR);
    app::RegisterGame();
    tools::RegisterProvingGroundComponents();
    tools::RegisterPanelsDemoComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Json doc;
    try {
        doc = engine::content::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz");
    } catch (const engine::ContentError&) {
        return 0;
    }
    // The same document as a scene file and as a template file; what builds must also clone, as
    // placing a template does.
    try {
        for (auto& o : engine::SceneBuilder::BuildScene(doc, "scenes/Fuzz.json")) o->Clone();
    } catch (const engine::ContentError&) {
    }
    try {
        engine::SceneBuilder::BuildTemplate(doc, "templates/Fuzz.json")->Clone();
    } catch (const engine::ContentError&) {
    }
    return 0;
}
