#pragma once
// Code that makes content (procedural meshes, synthesised clips) hooks in here, so whatever
// starts the game can have every source register its assets before the first scene loads
// without knowing what the sources are.

#include <functional>
#include <string>
#include <vector>

namespace engine::assets {

// A source registered twice under one name keeps the first.
void AddAssetSource(std::string name, std::function<void()> registerAssets);
// Runs every source not yet run, in the order added.
void RegisterAllAssets();
std::vector<std::string> AssetSourceNames();
// Forgets the sources (tests).
void ClearAssetSources();

}  // namespace engine::assets
