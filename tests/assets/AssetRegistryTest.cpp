/*
 * Checks that asset sources run once each, in the order added, whether added up front or by a
 * running source.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetRegistry.h"

namespace engine::assets {
namespace {

TEST(AssetRegistry, RunsEachSourceOnceInOrder) {
    ClearAssetSources();
    std::vector<std::string> ran;
    AddAssetSource("meshes", [&] { ran.push_back("meshes"); });
    AddAssetSource("sounds", [&] {
        ran.push_back("sounds");
        AddAssetSource("late", [&] { ran.push_back("late"); });
    });
    // A name already taken is ignored, so the first "meshes" stays.
    AddAssetSource("meshes", [&] { ran.push_back("meshes again"); });
    RegisterAllAssets();
    EXPECT_EQ(ran, (std::vector<std::string>{"meshes", "sounds", "late"}));
    // The second call finds nothing left to run.
    RegisterAllAssets();
    EXPECT_EQ(ran.size(), 3u);
    EXPECT_EQ(AssetSourceNames(), (std::vector<std::string>{"meshes", "sounds", "late"}));
    ClearAssetSources();
    EXPECT_TRUE(AssetSourceNames().empty());
}

}  // namespace
}  // namespace engine::assets
