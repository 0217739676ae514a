/*
 * Keeps one process-wide list of named asset sources and runs each at most once, in the order
 * added, until the list is cleared. RegisterAllAssets can be called again to pick up late
 * additions.
 */
#include "engine/assets/AssetRegistry.h"

#include <algorithm>

namespace engine::assets {

namespace {

struct Source {
    std::string name;
    std::function<void()> run;
    bool done = false;
};

std::vector<Source>& Sources() {
    static std::vector<Source> sources;
    return sources;
}

}  // namespace

void AddAssetSource(std::string name, std::function<void()> registerAssets) {
    auto& all = Sources();
    if (std::any_of(all.begin(), all.end(), [&](const Source& s) { return s.name == name; })) return;
    all.push_back({std::move(name), std::move(registerAssets)});
}

void RegisterAllAssets() {
    // By index: a source may add further sources while it runs.
    for (std::size_t i = 0; i < Sources().size(); ++i) {
        if (Sources()[i].done) continue;
        // Marked before it runs, so a source that itself calls RegisterAllAssets is not entered
        // again.
        Sources()[i].done = true;
        // Copied out, because a source that adds another may reallocate the vector under the
        // running function.
        auto run = Sources()[i].run;
        if (run) run();
    }
}

std::vector<std::string> AssetSourceNames() {
    std::vector<std::string> names;
    for (const Source& s : Sources()) names.push_back(s.name);
    return names;
}

void ClearAssetSources() { Sources().clear(); }

}  // namespace engine::assets
