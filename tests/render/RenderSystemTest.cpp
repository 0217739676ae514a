/*
 * Runs worlds through Frame and checks what rendering gathered from them, mostly by reading the
 * RenderSystem's draw list and what the null backend recorded. Many tests write materials,
 * templates and scenes as JSON into a content folder, load them, change components and step
 * another frame, since a change reaches the draw list only when a frame is run. The quality
 * settings are shared by the whole process, so the fixture resets them around each test. The
 * camera test needs no frame: it multiplies the matrices itself.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {
struct Scene : ::testing::Test {
    test::ContentFolder content;
    // The component types are registered before a test loads a scene, because scenes name their
    // components by type.
    void SetUp() override {
        RegisterRenderComponents();
        QualitySettings::Reset();
    }
    // The level outlives the World, so a test that left it at Ultra would otherwise change what
    // the next one sees.
    void TearDown() override { QualitySettings::Reset(); }
    // The cast is unchecked and holds only while the world uses the null backend. A test that
    // installs another backend must not call this.
    static NullRenderBackend& Null(World& w) {
        return static_cast<NullRenderBackend&>(RenderSystem::Of(w).backend());
    }
};

// A camera, a sun, a road and a hidden road, a spare light that is off and one on an inactive
// object, a particle effect, a flare and the scene's fog.
const char* kSmallScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 2, -10],
   "components": [{"type": "Camera", "farClipPlane": 3000, "backgroundColour": [0.1, 0.2, 0.3, 1]}]},
  {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "lightType": "Directional", "intensity": 1.2}]},
  {"name": "Spare", "components": [{"type": "Light", "lightType": "Point"}]},
  {"name": "Headlights", "active": false, "components": [{"type": "Light", "lightType": "Spot"}]},
  {"name": "Road", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                  {"type": "MeshRenderer", "materials": ["Road", "Road"]}]},
  {"name": "Hidden Road", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Road"]}]},
  {"name": "Filter Only", "components": [{"type": "MeshFilter", "mesh": "Sphere"}]},
  {"name": "BoostLines", "components": [{"type": "ParticleSystem", "rateOverTime": 30, "randomSeed": 3},
                                        {"type": "ParticleRenderer", "renderMode": "StretchedBillboard", "lengthScale": 4}]},
  {"name": "Engine Flare", "position": [0, 0, 5], "components": [{"type": "LensFlare", "brightness": 0.7}]},
  {"name": "Look", "components": [{"type": "SceneRenderSettings", "fog": true, "fogDensity": 0.02, "reflectionIntensity": 1}]}
]})";
}  // namespace

TEST_F(Scene, TheNullBackendReceivesTheDrawListOfASmallScene) {
    content.File("materials/Road.json", R"({"colour": "#808080", "mainTexture": "road"})");
    content.Scene("Small", kSmallScene);
    World world;
    world.LoadSceneNow("Small");
    // Components are switched off here while Headlights is off through its object, so both ways of
    // leaving the draw list are covered. Of the four lights and two road renderers, one of each
    // should remain.
    world.FindPath("Spare")->GetComponent<Light>()->SetEnabled(false);
    world.FindPath("Hidden Road")->GetComponent<MeshRenderer>()->SetEnabled(false);
    world.Frame(0.1f);

    NullRenderBackend::Counts expected;
    expected.cameras = 1;
    expected.lights = 1;
    // Only Road counts: Hidden Road's renderer is off and Filter Only has no renderer.
    expected.meshes = 1;
    expected.subMeshDraws = 1;  // the cube has one sub-mesh; the second material has nothing to draw
    expected.particleSystems = 1;
    // 30 a second for one frame of 0.1 seconds gives 3.
    expected.particles = 3;
    expected.flares = 1;
    EXPECT_EQ(Null(world).last(), expected);
    EXPECT_EQ(Null(world).frames(), 1);

    const DrawList& list = RenderSystem::Of(world).drawList();
    EXPECT_EQ(list.cameras[0].farClip, 3000);
    EXPECT_EQ(list.cameras[0].background, (Colour{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(list.lights[0].type, LightType::Directional);
    EXPECT_TRUE(ApproxEqual(list.lights[0].direction, world.FindPath("Sun")->forward()));
    EXPECT_EQ(list.meshes[0].materials[0]->mainTexture, "road");
    EXPECT_EQ(list.particles[0].mode, ParticleRenderMode::StretchedBillboard);
    EXPECT_EQ(list.particles[0].lengthScale, 4);
    EXPECT_EQ(list.flares[0].brightness, 0.7f);
    EXPECT_TRUE(Null(world).lastSettings().fog);
    EXPECT_EQ(Null(world).lastSettings().fogDensity, 0.02f);

    // Into a dark area: the sun goes out, the far plane shortens, fog and reflections go off;
    // the headlights come on.
    world.FindPath("Sun")->SetActive(false);
    world.FindPath("Headlights")->SetActive(true);
    world.FindPath("Main Camera")->GetComponent<Camera>()->farClipPlane = 600;
    RenderSettings::Of(world).fog = false;
    RenderSettings::Of(world).reflectionIntensity = 0;
    // The edits above show up only after this frame. The spot light is then first in the list
    // because it is the only light left on.
    world.Frame(0.1f);
    EXPECT_EQ(Null(world).last().lights, 1u);
    EXPECT_EQ(RenderSystem::Of(world).drawList().lights[0].type, LightType::Spot);
    EXPECT_EQ(RenderSystem::Of(world).drawList().cameras[0].farClip, 600);
    EXPECT_FALSE(Null(world).lastSettings().fog);
    EXPECT_EQ(Null(world).lastSettings().reflectionIntensity, 0);
}

TEST_F(Scene, ASharedMaterialChangeShowsOnEveryRendererUsingIt) {
    content.File("materials/Road.json", R"({"colour": [1, 1, 1], "mainTexture": "road"})");
    content.Template("Segment", R"({"name": "Segment", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                   {"type": "MeshRenderer", "materials": ["Road"]}]})");
    content.Scene(
        "Tracks",
        R"({"objects": [{"template": "Segment", "name": "A"}, {"template": "Segment", "name": "B"}]})");
    World world;
    world.LoadSceneNow("Tracks");
    // A third segment made after loading shows that sharing reaches beyond the objects of one
    // scene file.
    Object* c = world.Instantiate(TemplateRef{"Segment"});
    auto* a = world.FindPath("A")->GetComponent<MeshRenderer>();
    auto* b = world.FindPath("B")->GetComponent<MeshRenderer>();
    ASSERT_TRUE(a && b);
    // Writing through one renderer changes the material itself. The check on the third segment
    // compares pointers, so an equal copy would not pass.
    a->sharedMaterial()->mainTextureScale = {1, 4};
    EXPECT_EQ(b->sharedMaterial()->mainTextureScale, (Vec2{1, 4}));
    EXPECT_EQ(c->GetComponent<MeshRenderer>()->sharedMaterial(), a->sharedMaterial());

    world.Frame(0.1f);
    const auto& meshes = RenderSystem::Of(world).drawList().meshes;
    // A, B and the instantiated segment.
    ASSERT_EQ(meshes.size(), 3u);
    for (auto& m : meshes) EXPECT_EQ(m.materials[0]->mainTextureScale, (Vec2{1, 4}));
}

TEST_F(Scene, QualityLevelsSwitchAtOnceAndTheBackendSeesTheNewLevel) {
    // The order matters because a level is an index into this list: 0 is Very Low, 3 is High and 5
    // is Ultra.
    EXPECT_EQ(QualitySettings::names(),
              (std::vector<std::string>{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::kDefaultLevel);
    World world;
    RenderSystem::Of(world);  // an empty world draws too, once it has the service
    world.Frame(0.1f);
    EXPECT_EQ(Null(world).lastQuality().name, "High");

    std::vector<int> seen;
    int receiver = 0;
    // The callback holds a reference to a local and the signal outlives the test, so it must be
    // unsubscribed with the same receiver and key before returning. Only EXPECT is used in
    // between, since a failing ASSERT would return early and leave the callback behind.
    QualitySettings::onLevelChanged().Subscribe(&receiver, "test", [&](int i) { seen.push_back(i); });
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::current().name, "Very Low");
    world.Frame(0.1f);
    EXPECT_EQ(Null(world).lastQuality().name, "Very Low");
    EXPECT_LT(Null(world).lastQuality().resolutionScale, 1);

    QualitySettings::SetQualityLevel(99);  // clamped
    EXPECT_EQ(QualitySettings::current().name, "Ultra");
    EXPECT_EQ(QualitySettings::current().antiAliasing, 8);
    // Listeners are told the clamped level, 5, not the 99 that was asked for.
    EXPECT_EQ(seen, (std::vector<int>{0, 5}));
    QualitySettings::onLevelChanged().Unsubscribe(&receiver, "test");
}

TEST_F(Scene, TheCameraLooksDownItsForwardAxis) {
    World world;
    Object* o = world.CreateObject("Camera");
    o->SetPosition({1, 2, 3});
    o->SetRotation(Euler(0, 90, 0));  // looking along +x
    auto* cam = o->AddComponent<Camera>();
    // The point is ten units straight ahead of the camera at x = 1. The matrices apply from right
    // to left, view before projection, and dividing by w gives normalised coordinates. A point on
    // the axis lands at x = y = 0, with a depth between -1 and 1 when it lies between the near and
    // far planes.
    Vec4 clip = cam->ProjectionMatrix(16.0f / 9.0f) * cam->ViewMatrix() * Vec4{11, 2, 3, 1};
    Vec3 ndc = Vec3(clip) / clip.w;
    EXPECT_NEAR(ndc.x, 0, 1e-5f);
    EXPECT_NEAR(ndc.y, 0, 1e-5f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
    // Ten units behind the camera w turns negative, so its sign is tested without dividing.
    Vec4 behind = cam->ProjectionMatrix(1) * cam->ViewMatrix() * Vec4{-9, 2, 3, 1};
    EXPECT_LT(behind.w, 0);
    Vec4 right =
        cam->ProjectionMatrix(1) * cam->ViewMatrix() * Vec4{11, 2, 2, 1};  // -z is to the camera's right
    EXPECT_GT(right.x / right.w, 0);
}

// The draw list is refilled in place each frame: it follows a mesh filter replaced under its
// renderer, renderers going and coming, and sub-mesh counts changing between frames.
TEST_F(Scene, TheDrawListFollowsFiltersAndRenderersFromFrameToFrame) {
    content.File("materials/Road.json", R"({"colour": [1, 1, 1]})");
    content.Scene("Two", R"({"objects": [
      {"name": "A", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Road", "Road"]}]},
      {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["Road"]}]}]})");
    World world;
    world.LoadSceneNow("Two");
    world.Frame(0.1f);
    // This reference is kept across the frames below, which works because the list is refilled
    // rather than replaced.
    const auto& list = RenderSystem::Of(world).drawList();
    ASSERT_EQ(list.meshes.size(), 2u);
    Object& a = *world.FindPath("A");
    const Mesh* cube = a.GetComponent<MeshFilter>()->mesh.get();
    EXPECT_EQ(list.meshes[0].mesh, cube);

    // A's filter replaced by one with a two-part mesh: drawn from the new one, both parts.
    auto twoParts = std::make_shared<Mesh>(*cube);
    // Both parts get the cube's triangles. The renderer already names two materials, and the
    // second now has a sub-mesh to draw.
    twoParts->SetSubMeshCount(2);
    twoParts->SetTriangles(cube->GetTriangles(0), 1);
    // Destroy takes effect at the end of a frame, so the new filter is added only after one has
    // run and the two never share the object.
    world.Destroy(a.GetComponent<MeshFilter>());
    world.Frame(0.1f);  // the old filter goes at the end of this frame
    a.AddComponent<MeshFilter>()->SetSharedMesh(twoParts);
    world.FindPath("B")->GetComponent<MeshRenderer>()->SetEnabled(false);
    world.Frame(0.1f);
    ASSERT_EQ(list.meshes.size(), 1u);
    EXPECT_EQ(list.meshes[0].mesh, twoParts.get());
    EXPECT_EQ(list.meshes[0].materials.size(), 2u);

    world.FindPath("B")->GetComponent<MeshRenderer>()->SetEnabled(true);
    world.Frame(0.1f);
    ASSERT_EQ(list.meshes.size(), 2u);
    // The sum, 2 for A and 1 for B, does not depend on the order of the items. It also catches an
    // item that kept materials from its earlier use.
    EXPECT_EQ(list.meshes[0].materials.size() + list.meshes[1].materials.size(), 3u);
}

// A renderer holds on to its object's filter until one of them goes, in either order; a second
// renderer on the object draws the same mesh.
TEST_F(Scene, ARendererAndItsFilterMayGoInEitherOrder) {
    content.File("materials/Road.json", R"({"colour": [1, 1, 1]})");
    content.Scene("Pair", R"({"objects": [
      {"name": "A", "components": [{"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Road"]},
                                   {"type": "MeshRenderer", "materials": ["Road"]}]},
      {"name": "B", "components": [{"type": "MeshFilter", "mesh": "Sphere"}, {"type": "MeshRenderer", "materials": ["Road"]}]}]})");
    World world;
    world.LoadSceneNow("Pair");
    world.Frame(0.1f);
    const auto& list = RenderSystem::Of(world).drawList();
    Object& a = *world.FindPath("A");
    Object& b = *world.FindPath("B");
    const Mesh* cube = a.GetComponent<MeshFilter>()->mesh.get();
    ASSERT_EQ(list.meshes.size(), 3u);
    // A's two renderers must both give A's mesh, so the expected mesh is chosen by the owner's
    // name.
    for (const MeshItem& item : list.meshes)
        EXPECT_EQ(item.mesh,
                  item.renderer->object().name() == "A" ? cube : b.GetComponent<MeshFilter>()->mesh.get());

    // B's renderer goes first, then its filter; then A's filter, under its two renderers.
    world.Destroy(b.GetComponent<MeshRenderer>());
    // B's renderer is gone after this frame, so its filter really does go second.
    world.Frame(0.1f);
    world.Destroy(b.GetComponent<MeshFilter>());
    world.Destroy(a.GetComponent<MeshFilter>());
    world.Frame(0.1f);
    // The filters go at the end of the frame before; this one builds the list without them.
    world.Frame(0.1f);
    EXPECT_TRUE(list.meshes.empty());
    // A's renderers are still there and must report no mesh rather than keep a pointer to the one
    // from the destroyed filter.
    for (MeshRenderer* r : a.GetComponents<MeshRenderer>()) EXPECT_EQ(r->mesh(), nullptr);

    // A new filter on A is found by both.
    auto sphere = std::make_shared<Mesh>(*cube);
    // Despite its name the mesh is a copy of the cube. Only its different address matters, as the
    // checks compare pointers.
    a.AddComponent<MeshFilter>()->SetSharedMesh(sphere);
    world.Frame(0.1f);
    ASSERT_EQ(list.meshes.size(), 2u);
    EXPECT_EQ(list.meshes[0].mesh, sphere.get());
    EXPECT_EQ(list.meshes[1].mesh, sphere.get());
}
