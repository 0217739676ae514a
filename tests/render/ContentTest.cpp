/*
 * Checks the content that rendering relies on: the winding of the built-in meshes, the errors
 * given for bad references in scenes, and the loading and caching of materials and clips from
 * files. The file-based tests write JSON into a throwaway content folder and then load it through
 * the same scene and library calls a game would use.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"

using namespace engine;

TEST(BuiltInMeshes, FrontFacesPointOutwards) {
    for (const char* name : {"Cube", "Sphere", "Quad"}) {
        MeshPtr m = MeshLibrary::Get().Find(name);
        ASSERT_TRUE(m) << name;
        auto tris = m->AllTriangles();
        ASSERT_FALSE(tris.empty()) << name;
        for (std::size_t i = 0; i < tris.size(); i += 3) {
            Vec3 a = m->vertices[tris[i]], b = m->vertices[tris[i + 1]], c = m->vertices[tris[i + 2]];
            // The winding order a, b, c decides the sign of this normal, so swapping two indices
            // of a triangle would make the check fail.
            Vec3 n = Cross(b - a, c - a);
            // A collapsed triangle has almost no area, so its normal has no usable direction.
            if (Magnitude(n) < 1e-8f) continue;  // the sphere's poles
            // On a solid around the origin a triangle's centre points outwards from it. The flat
            // quad has no inside, so its facing is given explicitly.
            Vec3 out = std::string(name) == "Quad" ? vec3::back : (a + b + c) / 3.0f;
            EXPECT_GT(Dot(n, out), 0) << name << " triangle " << i / 3;
        }
    }
}

TEST(RenderContent, BadReferencesNameTheFileObjectAndField) {
    RegisterRenderComponents();
    // Looks for mustSay anywhere in the message, so a case can pin down just the part it is about.
    // The first one spells out the whole chain of file, object, component and field.
    struct Case {
        const char* what;
        const char* components;
        const char* mustSay;
    } cases[] = {
        {"unknown mesh", R"([{"type": "MeshFilter", "mesh": "Teapot"}])",
         "scenes/Bad.json: object 'A': component 'MeshFilter': field 'mesh': unknown mesh 'Teapot'"},
        {"unknown material", R"([{"type": "MeshRenderer", "materials": ["Chrome"]}])",
         "field 'materials[0]': unknown material 'Chrome'"},
        {"bad material key", R"([{"type": "MeshRenderer", "materials": [{"shine": 1}]}])",
         "unknown material key 'shine'"},
        {"unknown shader", R"([{"type": "MeshRenderer", "materials": [{"shader": "Toon"}]}])",
         "unknown value 'Toon'"},
        {"clip without name", R"([{"type": "Animation", "clips": [{"tracks": []}]}])",
         "an inline clip needs a name"},
        {"unknown clip", R"([{"type": "Animation", "clips": ["roll"]}])", "unknown animation clip 'roll'"},
        {"bad key",
         R"([{"type": "Animation", "clips": [{"name": "x", "tracks": [{"position": [[0, 1, 2]]}]}]}])",
         "expected a key [time, x, y, z]"},
        {"unknown shape", R"([{"type": "ParticleSystem", "shape": "Donut"}])", "unknown value 'Donut'"},
        {"shape by a number it has not", R"([{"type": "ParticleSystem", "shape": 99}])",
         "field 'shape': expected a whole number from 0 to"},
        {"material with a number beyond a double", R"([{"type": "MeshRenderer", "materials": ["Huge"]}])",
         "field 'materials[0]': materials/Huge.json: not valid JSON: number overflow parsing '1e400'"},
        {"clip with a number beyond a double", R"([{"type": "Animation", "clips": ["huge"]}])",
         "animations/huge.json: not valid JSON: number overflow parsing '1e400'"},
        {"key time beyond a float",
         R"([{"type": "Animation", "clips": [{"name": "x", "tracks": [{"position": [[1e39, 1, 2, 3]]}]}]}])",
         "expected a number from -3.4e+38 to 3.4e+38"},
    };
    for (const auto& c : cases) {
        // Rebuilt for every case, which also empties the libraries, so nothing loaded earlier can
        // mask an error.
        test::ContentFolder content;
        // 1e400 exceeds the largest double, about 1.8e308, so parsing itself fails. The 1e39 key
        // time above is a valid double but beyond a float's 3.4e38, so it is caught later, as a
        // range error.
        content.File("materials/Huge.json", R"({"colour": [1e400, 0, 0, 1]})");
        content.File("animations/huge.json", R"({"tracks": [{"position": [[0, 1e400, 0, 0]]}]})");
        content.Scene("Bad",
                      std::string(R"({"objects": [{"name": "A", "components": )") + c.components + "}]}");
        World world;
        try {
            // Loads at once, so the error is thrown here where the test can catch it. Returning
            // normally counts as the failure.
            world.LoadSceneNow("Bad");
            ADD_FAILURE() << c.what << ": loaded";
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustSay), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(RenderContent, MaterialsAndClipsLoadFromTheirFilesOnce) {
    test::ContentFolder content;
    content.File("materials/Glow.json",
                 R"({"shader": "AdditiveGlow", "colour": "#FF8000", "mainTextureScale": [2, 3]})");
    content.File("animations/spin.json",
                 R"({"wrapMode": "Loop", "tracks": [{"rotation": [[0, 0, 0, 0], [1, 0, 180, 0]]}]})");
    MaterialPtr m = MaterialLibrary::Get().Load("Glow");
    EXPECT_EQ(m->shader, ShaderKind::AdditiveGlow);
    // FF is 255/255 = 1 and 80 is 128/255; the alpha left out of the text becomes 1.
    EXPECT_EQ(m->colour, (Colour{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(m->mainTextureScale, (Vec2{2, 3}));
    // Compares pointers, not contents: a second load must return the same shared object.
    EXPECT_EQ(MaterialLibrary::Get().Load("Glow"), m);
    AnimationClipPtr clip = AnimationClipLibrary::Get().Load("spin");
    // The JSON has no name, so the clip takes the one it was loaded by.
    EXPECT_EQ(clip->name, "spin");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    // This clip has rotation keys alone, so the length comes from the last of them, at 1 s.
    EXPECT_EQ(clip->length, 1);
    EXPECT_EQ(AnimationClipLibrary::Get().Load("spin"), clip);
}
