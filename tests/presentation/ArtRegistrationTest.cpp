#include <gtest/gtest.h>

#include "engine/audio/ClipLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"

namespace game::art {
namespace {

TEST(ArtRegistration, EveryNamedMeshMaterialAndClipCanBeFound) {
    RegisterGameArt();
    for (const Model& m : BuildAllModels()) {
        SCOPED_TRACE(m.mesh->name);
        engine::MeshPtr found = engine::MeshLibrary::Get().Find(m.mesh->name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->vertices.size(), m.mesh->vertices.size());
        for (const Part& p : m.parts) {
            engine::MaterialPtr mat = engine::MaterialLibrary::Get().Find(m.mesh->name + "." + p.name);
            ASSERT_TRUE(mat) << p.name;
            EXPECT_EQ(mat->colour, p.colour);
            EXPECT_EQ(mat->shader, p.shader);
        }
    }
    for (std::string_view name : kEffectClips) EXPECT_TRUE(engine::ClipLibrary::Get().Find(name)) << name;
    for (std::string_view name : kMusicClips) EXPECT_TRUE(engine::ClipLibrary::Get().Find(name)) << name;
    // The built-in shapes are still there.
    EXPECT_TRUE(engine::MeshLibrary::Get().Find("Cube"));
}

}  // namespace
}  // namespace game::art
