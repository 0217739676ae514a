/*
 * Checks that registered art can be found by name in the engine's libraries, and that painted
 * pictures have the right pixels. RegisterGameArt fills process-wide libraries and is called by
 * more than one test here, so it has to bear being run again. Textures can also be registered as
 * makers, which paint on first lookup. The painting tests go straight to PaintTexture and
 * PaintTextures and compare bytes, as rows and pictures are painted side by side and must not mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipLibrary.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/Texture.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/art/Icons.h"

namespace game::art {
namespace {

TEST(ArtRegistration, EveryNamedMeshMaterialAndClipCanBeFound) {
    RegisterGameArt();
    // The models are built afresh here, to have something to compare the registered meshes and
    // materials with.
    for (const Model& m : BuildAllModels()) {
        SCOPED_TRACE(m.mesh->name);
        engine::MeshPtr found = engine::MeshLibrary::Get().Find(m.mesh->name);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->vertices.size(), m.mesh->vertices.size());
        for (const Part& p : m.parts) {
            // A material's name is the mesh name, a dot and the part name, as in "Mine.Lights".
            // Other code looks materials up by this name, so renaming a part renames its material.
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

TEST(ArtRegistration, EveryIconIsRegisteredAShapeOnAClearSquare) {
    RegisterGameArt();
    for (std::string_view name :
         {kCoinIcon, kLifeIcon, kCrosshair, kCursor, kOfferPlanetRinged, kOfferPlanetLava, kOfferJet}) {
        SCOPED_TRACE(name);
        engine::TexturePtr t = engine::TextureLibrary::Get().Find(name);
        ASSERT_TRUE(t);
        ASSERT_EQ(t->width, t->height);
        // Four bytes a pixel. Asserting the full size first keeps the lookups below inside the
        // array.
        ASSERT_EQ(t->rgba.size(), static_cast<std::size_t>(t->width) * t->height * 4);
        // Pixels are stored row by row with alpha as the fourth byte: in a picture 24 wide, pixel
        // (1, 2) has its alpha at (2 * 24 + 1) * 4 + 3 = 199.
        auto alpha = [&](int x, int y) {
            return t->rgba[(static_cast<std::size_t>(y) * t->width + x) * 4 + 3];
        };
        int n = t->width - 1;
        // Alpha is never negative, so a sum of 0 means that all four corners are fully clear.
        EXPECT_EQ(alpha(0, 0) + alpha(n, 0) + alpha(0, n) + alpha(n, n), 0) << "corners";
        int opaque = 0, clear = 0;
        for (int y = 0; y <= n; ++y)
            for (int x = 0; x <= n; ++x) {
                // Soft edges, with alpha from 1 to 199, count as neither opaque nor clear.
                opaque += alpha(x, y) >= 200;
                clear += alpha(x, y) == 0;
            }
        // More than a twentieth of the square must be opaque and more than a fifth clear, so an
        // empty picture fails and so does a filled one.
        EXPECT_GT(opaque, t->width * t->height / 20);
        EXPECT_GT(clear, t->width * t->height / 5);
    }
}

TEST(ArtRegistration, ATextureWithAMakerIsPaintedOnceWhenFirstLookedUp) {
    int painted = 0;
    auto& library = engine::TextureLibrary::Get();
    library.AddMaker("TestPicture", [&] {
        ++painted;
        return engine::Texture{"TestPicture", 2, 1, std::vector<std::uint8_t>(8, 255)};
    });
    // Adding a maker must not run it; the count rises at the first lookup.
    EXPECT_EQ(painted, 0);
    engine::TexturePtr first = library.Find("TestPicture");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width, 2);
    // The second lookup returns the same object, not an equal one painted again.
    EXPECT_EQ(library.Find("TestPicture"), first);
    EXPECT_EQ(painted, 1);
    // A 4 by 4 picture needs 64 bytes and this one has none, so the lookup must give nothing.
    library.AddMaker("BadPicture", [] { return engine::Texture{"BadPicture", 4, 4, {}}; });
    EXPECT_FALSE(library.Find("BadPicture")) << "pixels that do not fill the size";
}

}  // namespace
}  // namespace game::art

// Pictures are painted in bands of rows side by side: every row is painted once, from its own
// place in the picture, whatever the size and however the rows divide.
TEST(ArtRegistration, APaintedPictureHasEveryRowFromItsOwnPlace) {
    // Small, large, even and odd sizes, so that the rows do not always divide evenly into bands.
    for (int size : {8, 31, 32, 33, 100, 257}) {
        // Dark at the top, white at the bottom, opaque only in the left half.
        engine::Texture t = game::art::PaintTexture("rows", size, [](engine::Vec2 p) {
            // p.y runs from 1 at the top to -1 at the bottom, which makes the shade run from 0 to
            // 1.
            float shade = (1 - p.y) / 2;
            return engine::Colour{shade, shade, shade, p.x < 0 ? 1.0f : 0.0f};
        });
        ASSERT_EQ(t.rgba.size(), static_cast<std::size_t>(size) * size * 4);
        for (int y = 0; y < size; ++y) {
            // Colour is taken at the middle of a row: at size 8, row 0 gives 0.5 / 8 * 255, about
            // 16, and row 7 gives about 239. A row painted from another row's place would be off
            // by more than the tolerance at that size.
            const auto expected = static_cast<int>(std::lround((y + 0.5) / size * 255));
            // Byte offsets of the first and last pixel in the row, one in the opaque half and one
            // in the clear half.
            const std::size_t left = static_cast<std::size_t>(y) * size * 4;
            const std::size_t right = left + (static_cast<std::size_t>(size) - 1) * 4;
            EXPECT_NEAR(t.rgba[left], expected, 1) << "size " << size << " row " << y;
            EXPECT_EQ(t.rgba[left + 3], 255) << "size " << size << " row " << y;
            EXPECT_EQ(t.rgba[right + 3], 0) << "size " << size << " row " << y;
        }
    }
}

// Painted together, pictures share their threads but not their pixels: each is as painted alone.
TEST(ArtRegistration, PicturesPaintedTogetherAreEachAsPaintedAlone) {
    // Makes a shader for a given ring spacing. k is captured by value because the returned
    // function outlives this call.
    auto rings = [](float k) {
        return [k](engine::Vec2 p) {
            float v = 0.5f + 0.5f * std::sin(k * (p.x * p.x + p.y * p.y));
            return engine::Colour{v, 1 - v, 0.5f, v};
        };
    };
    // Each picture has its own size, ring spacing and border, so pixels or settings that ended up
    // in the wrong picture would show.
    std::vector<game::art::Picture> pictures;
    for (int size : {8, 33, 100, 64, 257})
        pictures.emplace_back("rings" + std::to_string(size), size, rings(static_cast<float>(size) / 7),
                              engine::Vec4(static_cast<float>(size) / 4));
    std::vector<engine::Texture> together = game::art::PaintTextures(pictures);
    ASSERT_EQ(together.size(), pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const game::art::Picture& p = pictures[i];
        // PaintTexture is given no border, so the border is checked against the request and only
        // the pixels against this copy.
        engine::Texture alone = game::art::PaintTexture(p.name, p.size, p.shade);
        EXPECT_EQ(together[i].name, p.name);
        EXPECT_EQ(together[i].width, p.size);
        EXPECT_EQ(together[i].height, p.size);
        EXPECT_EQ(together[i].border.x, p.border.x);
        // Byte for byte, with no tolerance: sharing threads must not change even the rounding.
        EXPECT_TRUE(together[i].rgba == alone.rgba) << p.name;
    }
}
