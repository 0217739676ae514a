#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "GlSceneFixture.h"
#include "engine/render/gl/PixelCentres.h"

using namespace engine;
using test::GlScene;
using test::kHeight;
using test::kWidth;
using test::Near;
using test::PixelAt;
using test::Rgb;
using test::Stripes;
using test::ToRgb;

namespace {

// Where a world point lands in a read-back image (rows from the top).
glm::ivec2 ScreenPoint(const Camera& cam, Vec3 world) {
    Vec4 clip =
        cam.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * cam.ViewMatrix() * Vec4(world, 1);
    Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
    return {static_cast<int>((ndc.x * 0.5f + 0.5f) * kWidth),
            static_cast<int>((0.5f - ndc.y * 0.5f) * kHeight)};
}

Colour Scaled(Colour c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Colour Mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

const Colour kCubeColour{0.8f, 0.4f, 0.2f, 1};
const Colour kBg = test::kBackground;

}  // namespace

// The whole path: a world with a camera, a sun, a lit cube and a particle system, drawn
// through the render system.
TEST_F(GlScene, ASmallSceneShowsBackgroundLitCubeAndGlowingParticles) {
    Camera* cam = AddCamera({0, 0, -10});
    AddLight(LightType::Directional, {0, 5, -5}, kIdentity);
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    AddParticles({-3, 0, 0}, {1, 0.8f, 0.3f, 1});
    RgbaImage img = Frame();

    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(Near(PixelAt(img, x, y), ToRgb(kBg), 1)) << "corner " << x << ", " << y;
    // Ambient 0.2 plus a sun of 0.8 straight onto the face.
    EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(kCubeColour)));

    glm::ivec2 p = ScreenPoint(*cam, {-3, 0, 0});
    test::Rgb glow = PixelAt(img, p.x, p.y);
    test::Rgb bg = ToRgb(kBg);
    EXPECT_GT(glow.r, bg.r + 100);
    EXPECT_GT(glow.g, bg.g + 60);
    EXPECT_GE(glow.b, bg.b);
    EXPECT_GT(gl().stats().particles, 0);
}

struct LightCase {
    const char* name;
    LightType type;
    Vec3 position;
    Quat rotation;
    float range;
    float expectedShade;  // ambient 0.2 plus the light's share
};

class GlLights : public GlScene, public ::testing::WithParamInterface<LightCase> {};

TEST_P(GlLights, ShadeTheFaceTowardsTheCamera) {
    const LightCase& c = GetParam();
    AddCamera({0, 0, -10});
    Light* l = AddLight(c.type, c.position, c.rotation);
    l->range = c.range;
    l->spotAngle = 40;
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    RgbaImage img = Frame();
    EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(Scaled(kCubeColour, c.expectedShade))));
}

// The face is 4 units from the point and spot lights: (1 - (4/20)^2)^2 of their light.
INSTANTIATE_TEST_SUITE_P(
    Kinds, GlLights,
    ::testing::Values(
        LightCase{"SunOnTheFace", LightType::Directional, {0, 5, -5}, kIdentity, 10, 1.0f},
        LightCase{"SunFromBehind", LightType::Directional, {0, 5, -5}, Euler(0, 180, 0), 10, 0.2f},
        LightCase{"HeadlightOnTheFace", LightType::Spot, {0, 0, -5}, kIdentity, 20, 0.2f + 0.8f * 0.9216f},
        LightCase{"HeadlightTurnedAway", LightType::Spot, {0, 0, -5}, Euler(0, 90, 0), 20, 0.2f},
        LightCase{"PointInRange", LightType::Point, {0, 0, -5}, kIdentity, 20, 0.2f + 0.8f * 0.9216f},
        LightCase{"PointOutOfRange", LightType::Point, {0, 0, -5}, kIdentity, 3, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlScene, UnlitAndGlowMaterialsIgnoreTheLights) {
    AddCamera({0, 0, -10});
    AddLight(LightType::Directional, {0, 5, -5}, kIdentity, 3);
    const Colour glow{0.5f, 0.3f, 0.1f, 1};
    AddCube({-2, 0, 0}, MakeMaterial(ShaderKind::Unlit, kCubeColour), 2);
    AddCube({2, 0, 0}, MakeMaterial(ShaderKind::AdditiveGlow, glow), 2);
    Camera* cam = world().FindComponent<Camera>();
    RgbaImage img = Frame();
    glm::ivec2 unlit = ScreenPoint(*cam, {-2, 0, -1}), additive = ScreenPoint(*cam, {2, 0, -1});
    EXPECT_TRUE(Near(PixelAt(img, unlit.x, unlit.y), ToRgb(kCubeColour)));
    // Glow adds onto what is behind it.
    EXPECT_TRUE(Near(PixelAt(img, additive.x, additive.y),
                     ToRgb({kBg.r + glow.r, kBg.g + glow.g, kBg.b + glow.b, 1})));
}

TEST_F(GlScene, EmissionAddsToTheLitColour) {
    AddCamera({0, 0, -10});
    auto m = MakeMaterial(ShaderKind::Lit, kCubeColour);
    m->emissionColour = {0.1f, 0.3f, 0.5f, 1};
    AddCube({0, 0, 0}, m, 2);
    RgbaImage img = Frame();  // no lights: ambient only
    EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2),
                     ToRgb({0.8f * 0.2f + 0.1f, 0.4f * 0.2f + 0.3f, 0.2f * 0.2f + 0.5f, 1})));
}

struct FogCase {
    const char* name;
    FogMode mode;
    float density, start, end;
    float factor;  // share of the object's own colour at 65 units
};

class GlFog : public GlScene, public ::testing::WithParamInterface<FogCase> {};

TEST_P(GlFog, TintsAFarObjectByDistance) {
    const FogCase& c = GetParam();
    AddCamera({0, 0, -10});
    Object* cube =
        AddCube({0, 0, 60}, MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}), 10);  // its face is 65 units away
    RenderSettingsValues v;
    v.fog = true;
    v.fogMode = c.mode;
    v.fogColour = {0, 0.5f, 0, 1};
    v.fogDensity = c.density;
    v.fogStartDistance = c.start;
    v.fogEndDistance = c.end;
    RenderSettings::Of(world()).Set(v);
    RgbaImage img = Frame();
    const test::Rgb fogged = ToRgb(Mix(v.fogColour, {1, 1, 1, 1}, c.factor));
    EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2), fogged));
    EXPECT_TRUE(Near(PixelAt(img, 0, 0), ToRgb(kBg), 1));  // the background is not fogged
    // A blended particle as far away fogs alike (its program takes the mode as a uniform): near
    // enough, the sprite's corners being a little farther and its middle not quite opaque; the
    // next mode's fog would be off by 30 or more.
    world().DestroyImmediate(cube);
    ParticleSystem* p = AddParticles({0, 0, 55}, {1, 1, 1, 1}, 0);
    p->startSize = 10;
    p->object().AddComponent<ParticleRenderer>()->material = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
    p->Emit(1);
    EXPECT_TRUE(Near(PixelAt(Frame(0.01f), kWidth / 2, kHeight / 2), fogged, 9));
}

INSTANTIATE_TEST_SUITE_P(Modes, GlFog,
                         ::testing::Values(FogCase{"Linear", FogMode::Linear, 0, 10, 110, 0.45f},
                                           FogCase{"Exponential", FogMode::Exponential, 0.01f, 0, 0, 0.5220f},
                                           FogCase{"ExponentialSquared", FogMode::ExponentialSquared, 0.01f,
                                                   0, 0, 0.6554f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct QualityCase {
    const char* name;
    float scale;
    int antiAliasing;
};

class GlQuality : public GlScene, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(GlQuality, TheSceneStillFillsTheFrame) {
    const QualityCase& c = GetParam();
    QualitySettings::SetLevels({{"Test", c.scale, 1, c.antiAliasing}}, 0);
    AddCamera({0, 0, -10});
    AddLight(LightType::Directional, {0, 5, -5}, kIdentity);
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    RgbaImage img = Frame();
    EXPECT_EQ(gl().stats().renderWidth, static_cast<int>(std::lround(kWidth * c.scale)));
    EXPECT_EQ(gl().stats().renderHeight, static_cast<int>(std::lround(kHeight * c.scale)));
    EXPECT_EQ(gl().stats().samples > 0, c.antiAliasing > 0);
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(Near(PixelAt(img, x, y), ToRgb(kBg), 1)) << "corner " << x << ", " << y;
    EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(kCubeColour)));
}

INSTANTIATE_TEST_SUITE_P(Levels, GlQuality,
                         ::testing::Values(QualityCase{"Full", 1, 0}, QualityCase{"Half", 0.5f, 0},
                                           QualityCase{"FourSamples", 1, 4},
                                           QualityCase{"HalfTwoSamples", 0.5f, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlScene, ParticleDensityDrawsThatShareOfTheParticles) {
    AddCamera({0, 0, -10});
    ParticleSystem* p = AddParticles({0, 0, 0}, {1, 1, 1, 1}, 0);
    p->Emit(40);
    for (auto [density, drawn] : {std::pair{1.0f, 40}, {0.5f, 20}, {0.25f, 10}, {0.0f, 0}}) {
        QualitySettings::SetLevels({{"Test", 1, density, 0}}, 0);
        Frame(0.01f);
        EXPECT_EQ(gl().stats().particles, drawn) << "density " << density;
    }
}

// Particles behind the camera, or glowing ones so deep in fog that none of their light is left,
// are not sent; a blended one in fog still shows in the fog's colour, so it is.
TEST_F(GlScene, ParticlesOutOfViewOrLostInFogAreNotSent) {
    AddCamera({0, 0, -10});
    ParticleSystem* behind = AddParticles({0, 0, -20}, {1, 1, 1, 1}, 0);
    ParticleSystem* ahead = AddParticles({0, 0, 30}, {1, 1, 1, 1}, 0);
    behind->Emit(10);
    ahead->Emit(10);
    Frame(0.01f);
    EXPECT_EQ(gl().stats().particles, 10);

    SetLinearFog(5, 20);
    Frame(0.01f);
    EXPECT_EQ(gl().stats().particles, 0);
    auto* pr = ahead->object().AddComponent<ParticleRenderer>();
    pr->material = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
    Frame(0.01f);
    EXPECT_EQ(gl().stats().particles, 10);
}

// A glowing particle is sent while the nearest point of its quad is short of where the fog has
// taken all its light, whichever space it was simulated in.
TEST_F(GlScene, AGlowingParticleIsSentUntilItsNearestPointIsLostInFog) {
    AddCamera({0, 0, -10});
    SetLinearFog(5, 20);
    struct Case {
        float distance, size;  // a quad reaches size / 2 * sqrt(2) nearer the eye
        SimulationSpace space;
        int sent;
    };
    const Case cases[] = {{20.5f, 1, SimulationSpace::World, 1}, {20.8f, 1, SimulationSpace::World, 0},
                          {22.6f, 4, SimulationSpace::World, 1}, {22.9f, 4, SimulationSpace::World, 0},
                          {19.5f, 1, SimulationSpace::World, 1}, {20.5f, 1, SimulationSpace::Local, 1},
                          {20.8f, 1, SimulationSpace::Local, 0}};
    for (const Case& c : cases) {
        ParticleSystem* p = AddParticles({0, 0, c.distance - 10}, {1, 1, 1, 1}, 0);
        p->simulationSpace = c.space;
        p->startSize = c.size;
        p->Emit(1);
        Frame(0.01f);
        EXPECT_EQ(gl().stats().particles, c.sent) << "at " << c.distance << ", size " << c.size;
        world().DestroyImmediate(&p->object());
    }
}

// A system is passed over whole when none of its quads could be in view; these are not: a
// trail streaming into view from a head behind the camera, a wide spread whose middle is out of
// view, particles flown into view under a scaled parent.
TEST_F(GlScene, ASystemReachingIntoViewIsNotPassedOver) {
    AddCamera({0, 0, -10});
    ParticleSystem* trail = AddParticles({0, 0, -12}, {1, 1, 1, 1}, 0);
    trail->object().SetRotation(Euler(0, 180, 0));  // flying along -z, away from the view
    trail->startSpeed = 1;
    trail->startSize = 0.5f;
    auto* pr = trail->object().AddComponent<ParticleRenderer>();
    pr->renderMode = ParticleRenderMode::StretchedBillboard;
    pr->lengthScale = 20;  // ten units long: the tail reaches z = -2
    trail->Emit(1);
    Frame(0.01f);
    EXPECT_EQ(gl().stats().particles, 1) << "trail";
    trail->Clear();

    ParticleSystem* spread = AddParticles({-60, 0, 20}, {1, 1, 1, 1}, 0);
    spread->shape = ParticleShape::Box;
    spread->shapeBoxSize = {100, 1, 1};  // x from -110 to -10: only its right end is in view
    spread->maxParticles = 200;
    spread->Emit(200);
    Frame(0.01f);
    EXPECT_GT(gl().stats().particles, 0) << "spread";
    EXPECT_LT(gl().stats().particles, 200) << "spread";
    spread->Clear();

    ParticleSystem* scaled = AddParticles({0, 0, -40}, {1, 1, 1, 1}, 0);
    scaled->object().SetLocalScale({10, 10, 10});
    scaled->startSpeed = 1;
    scaled->Emit(5);
    Frame(4.0f);  // four local units: forty in the world, to z = 0
    EXPECT_EQ(gl().stats().particles, 5) << "scaled";
}

// However many particles live, a frame draws a bounded number, an even share of each system.
TEST_F(GlScene, DrawnParticlesAreBounded) {
    AddCamera({0, 0, -10});
    for (int i = 0; i < 2; ++i) {
        ParticleSystem* p = AddParticles({static_cast<float>(i), 0, 0}, {1, 1, 1, 1}, 0);
        p->maxParticles = GlSpriteBatch::kMaxParticles;
        p->Emit(GlSpriteBatch::kMaxParticles);
    }
    Frame(0.01f);
    EXPECT_LE(gl().stats().particles, GlSpriteBatch::kMaxParticles);
    EXPECT_GE(gl().stats().particles, GlSpriteBatch::kMaxParticles - 2);
}

TEST_F(GlScene, StretchedParticlesTrailBehindTheirVelocity) {
    Camera* cam = AddCamera({0, 0, -10});
    ParticleSystem* p = AddParticles({0, 0, 0}, {1, 1, 1, 1}, 0);
    p->object().SetRotation(Euler(0, 90, 0));  // flying along +x
    p->startSpeed = 1;
    p->startSize = 0.5f;
    auto* pr = p->object().AddComponent<ParticleRenderer>();
    pr->lengthScale = 10;  // five units long
    p->Emit(1);
    glm::ivec2 tail = ScreenPoint(*cam, {-2.5f, 0, 0}), above = ScreenPoint(*cam, {0, 2.5f, 0});

    pr->renderMode = ParticleRenderMode::Billboard;
    RgbaImage round = Frame(0.01f);
    EXPECT_TRUE(Near(PixelAt(round, tail.x, tail.y), ToRgb(kBg), 1));

    pr->renderMode = ParticleRenderMode::StretchedBillboard;
    RgbaImage streak = Frame(0.01f);
    EXPECT_GT(PixelAt(streak, tail.x, tail.y).r, ToRgb(kBg).r + 40);
    EXPECT_TRUE(Near(PixelAt(streak, above.x, above.y), ToRgb(kBg), 1));
}

TEST_F(GlScene, ALensFlareGlowsWhereItsLightShows) {
    Camera* cam = AddCamera({0, 0, -10});
    Object* o = world().CreateObject("Flare");
    o->SetPosition({3, 2, 20});
    auto* flare = o->AddComponent<LensFlare>();
    glm::ivec2 p = ScreenPoint(*cam, o->position());

    RgbaImage lit = Frame();
    EXPECT_GT(PixelAt(lit, p.x, p.y).r, ToRgb(kBg).r + 100);
    EXPECT_EQ(gl().stats().flares, 1);

    flare->brightness = 0;
    RgbaImage dark = Frame();
    EXPECT_TRUE(Near(PixelAt(dark, p.x, p.y), ToRgb(kBg), 1));
}

// Cameras clear in depth order, each as its flags say; with none the frame is black.
TEST_F(GlScene, CamerasClearAsTheirFlagsSay) {
    const Colour red{1, 0, 0, 1}, blue{0, 0, 1, 1}, teal{0.2f, 0.6f, 0.6f, 0};
    struct Case {
        const char* name;
        std::vector<std::pair<ClearFlags, Colour>> cameras;  // by depth
        Colour expected;
    };
    const Case cases[] = {
        {"no camera: black", {}, {0, 0, 0, 1}},
        {"solid colour", {{ClearFlags::SolidColour, teal}}, teal},
        {"a depth-only camera keeps the colour below",
         {{ClearFlags::SolidColour, red}, {ClearFlags::Depth, blue}},
         red},
        {"the later camera wins", {{ClearFlags::SolidColour, red}, {ClearFlags::SolidColour, teal}}, teal},
        {"nothing cleared keeps what lies below",
         {{ClearFlags::SolidColour, red}, {ClearFlags::Nothing, blue}},
         red},
    };
    for (const Case& c : cases) {
        while (world().rootCount() > 0) world().DestroyImmediate(world().root(0));
        float depth = 0;
        for (auto [flags, colour] : c.cameras) {
            Camera* cam = AddCamera({0, 0, -10}, colour);
            cam->clearFlags = flags;
            cam->depth = depth++;
        }
        RgbaImage img = Frame();
        EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(c.expected), 1)) << c.name;
        EXPECT_TRUE(Near(PixelAt(img, kWidth - 1, kHeight - 1), ToRgb(c.expected), 1)) << c.name;
    }
}

TEST_F(GlScene, TheStarfieldSprinklesStarsOverTheBackground) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0.02f, 1});
    cam->clearFlags = ClearFlags::Skybox;
    RgbaImage img = Frame();
    int stars = 0, plain = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            test::Rgb c = PixelAt(img, x, y);
            if (c.r + c.g + c.b > 90) ++stars;
            if (c.r == 0 && c.g == 0 && c.b == 5) ++plain;
        }
    EXPECT_GT(stars, 5);
    EXPECT_GT(plain, kWidth * kHeight / 2);  // mostly empty space

    // Fixed in the world: turning the camera moves them.
    cam->object().SetRotation(Euler(0, 5, 0));
    RgbaImage turned = Frame();
    EXPECT_NE(img.rgba, turned.rgba);
}

// The sky is drawn behind the surfaces: no star shows through a mesh, and only the part of the
// sky in view is sent.
TEST_F(GlScene, StarsStayBehindMeshesAndOnlyTheSkyInViewIsSent) {
    Camera* cam = AddCamera({0, 0, -10}, {0, 0, 0.02f, 1});
    cam->clearFlags = ClearFlags::Skybox;
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Unlit, kCubeColour), 6);
    RgbaImage img = Frame();
    glm::ivec2 lo = ScreenPoint(*cam, {-2.5f, 2.5f, -3}), hi = ScreenPoint(*cam, {2.5f, -2.5f, -3});
    int off = 0;
    for (int y = lo.y; y <= hi.y; ++y)
        for (int x = lo.x; x <= hi.x; ++x) off += !Near(PixelAt(img, x, y), ToRgb(kCubeColour), 1);
    EXPECT_EQ(off, 0) << "stars over the cube";
    int sent = gl().stats().stars;
    EXPECT_GT(sent, 0);
    EXPECT_LT(sent, static_cast<int>(GlStarfield::MakeStars().size()) / 2);
}

// The field is made the same way every time, about one cell in ten of the fine layer and one in
// twenty of the coarse one holding a star.
TEST(GlStarfieldStars, AreTheSameEveryTimeAndAsDenseAsTheLayersSay) {
    auto a = GlStarfield::MakeStars(), b = GlStarfield::MakeStars();
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].direction, b[i].direction);
    const float fine = 6 * 160 * 160 * 0.10f, coarse = 6 * 60 * 60 * 0.05f;
    EXPECT_NEAR(static_cast<float>(a.size()), fine + coarse, 0.05f * (fine + coarse));
    for (const auto& s : a) ASSERT_NEAR(glm::length(s.direction), 1.0f, 1e-5f);
}

// A texture that says it is never drawn smaller than its texels gets no mipmaps: a surface
// drawn small shows its own texels where a mipmapped one shows their mean.
TEST_F(GlScene, ATextureWithoutMipmapsIsSampledFromItsOwnTexels) {
    AddCamera({0, 0, -10});
    const std::vector<std::uint8_t> px = Stripes();
    auto& library = TextureLibrary::Get();
    for (bool mipmaps : {true, false}) {
        std::string name = mipmaps ? "stripes.mipmapped" : "stripes.own";
        library.Add(name, 64, 64, px, {0, 0, 0, 0}, mipmaps);
        MaterialPtr m = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
        m->mainTexture = name;
        m->mainTextureScale = {4, 4};  // 256 texels across some 23 pixels
        Object* cube = AddCube({0, 0, 0}, m, 2);
        RgbaImage img = Frame();
        int lo = 255, hi = 0;
        for (int x = kWidth / 2 - 6; x <= kWidth / 2 + 6; ++x) {
            lo = std::min(lo, static_cast<int>(PixelAt(img, x, kHeight / 2).r));
            hi = std::max(hi, static_cast<int>(PixelAt(img, x, kHeight / 2).r));
        }
        EXPECT_EQ(gl().textures().HasMipmaps(gl().textures().Find(name)), mipmaps) << name;
        if (mipmaps)
            EXPECT_LT(hi - lo, 40) << name;
        else
            EXPECT_GT(hi - lo, 100) << name;
        world().DestroyImmediate(cube);
    }
}

// A point or spot light only counts for the meshes it reaches, so a scene may have more than
// the eight lights a mesh can take, as long as few reach any one mesh.
TEST_F(GlScene, NearLightsShineWhenTheSceneHasMoreThanEight) {
    AddCamera({0, 0, -10});
    for (int i = 0; i < 9; ++i)
        AddLight(LightType::Point, {40.0f + 5 * static_cast<float>(i), 0, -5}, kIdentity)->range = 3;
    Light* near = AddLight(LightType::Point, {0, 0, -5}, kIdentity);
    near->range = 20;
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    RgbaImage img = Frame();
    EXPECT_TRUE(
        Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(Scaled(kCubeColour, 0.2f + 0.8f * 0.9216f))));
}

// Nor does a spot light whose cone misses the mesh: headlights turned away take none of its
// eight places, so the point light beside them still shines.
TEST_F(GlScene, SpotLightsTurnedAwayTakeNoneOfAMeshsLights) {
    AddCamera({0, 0, -10});
    for (int i = 0; i < 9; ++i)
        AddLight(LightType::Spot, {static_cast<float>(i) - 4, 0, -5}, Euler(0, 180, 0))->range = 20;
    AddLight(LightType::Point, {0, 0, -5}, kIdentity)->range = 20;
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    RgbaImage img = Frame();
    EXPECT_TRUE(
        Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(Scaled(kCubeColour, 0.2f + 0.8f * 0.9216f))));
}

// Two runs of the same scene, with stars, particles and a flare, give the same bytes.
// Into a dark stretch the sun and the fog go off together. The programs built for the lit, fogged
// flight draw it (the fog at nothing, the sun black) instead of new ones built on that frame, and
// the picture is the one a flight dark from the start shows.
TEST_F(GlScene, TheSunAndFogGoingOffBuildNoProgramsAndDrawTheDarkAsItIs) {
    auto scene = [&] {
        AddCamera({0, 1, -10});
        Object& sun = AddLight(LightType::Directional, {0, 5, -5}, kIdentity)->object();
        AddLight(LightType::Point, {0, 0, -4}, kIdentity, 2);
        AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
        AddCube({3, 0, 0}, MakeMaterial(ShaderKind::Unlit, kCubeColour), 1);
        AddCube({-3, 0, 0}, MakeMaterial(ShaderKind::AdditiveGlow, {0.2f, 0.5f, 0.9f, 1}), 1);
        RenderSettingsValues v;
        v.fog = true;
        v.fogMode = FogMode::ExponentialSquared;
        v.fogDensity = 0.05f;
        v.fogColour = {0.3f, 0.3f, 0.4f, 1};
        RenderSettings::Of(world()).Set(v);
        return &sun;
    };
    auto darken = [&](Object* sun) {
        sun->SetActive(false);
        RenderSettings::Of(world()).fog = false;
    };
    Object* sun = scene();
    const RgbaImage lit = Frame();
    const int built = gl().stats().meshPrograms;
    darken(sun);
    const RgbaImage covered = Frame();
    EXPECT_EQ(gl().stats().meshPrograms, built);
    EXPECT_NE(covered.rgba, lit.rgba);

    TearDown();
    SetUp();
    darken(scene());
    const RgbaImage own = Frame();
    EXPECT_EQ(covered.rgba, own.rgba);
}

// Of two lamps lighting a box, one goes out. The program built for both draws the box (the other
// lamp black) instead of one built on that frame, and the picture is the one the box lit by the
// one lamp from the start shows.
TEST_F(GlScene, ALampGoingOutBuildsNoProgramAndDrawsTheBoxAsItIs) {
    auto scene = [&] {
        AddCamera({0, 1, -10});
        AddLight(LightType::Directional, {0, 5, -5}, Euler(30, 20, 0), 0.5f);
        AddLight(LightType::Point, {-1, 0, -3}, kIdentity, 1)->range = 8;
        Object& second = AddLight(LightType::Spot, {1, 1, -4}, kIdentity, 1)->object();
        second.GetComponent<Light>()->range = 8;
        AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
        return &second;
    };
    Object* second = scene();
    const RgbaImage both = Frame();
    const int built = gl().stats().meshPrograms;
    second->SetActive(false);
    const RgbaImage covered = Frame();
    EXPECT_EQ(gl().stats().meshPrograms, built);
    EXPECT_EQ(gl().stats().localLights, 1);
    EXPECT_NE(covered.rgba, both.rgba);

    TearDown();
    SetUp();
    scene()->SetActive(false);
    const RgbaImage own = Frame();
    EXPECT_EQ(gl().stats().meshPrograms, built);
    EXPECT_EQ(covered.rgba, own.rgba);
}

TEST_F(GlScene, IdenticalFramesAreByteIdentical) {
    Camera* cam = AddCamera({0, 1, -10});
    cam->clearFlags = ClearFlags::Skybox;
    AddLight(LightType::Spot, {0, 0, -6}, kIdentity, 2);
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    AddParticles({-2, 0, 0}, {0.3f, 0.6f, 1, 1});
    world().CreateObject("Flare")->AddComponent<LensFlare>();
    QualitySettings::SetLevels({{"Test", 0.75f, 1, 4}}, 0);
    world().Frame(0.1f);
    world().SetTimeScale(0);  // particles stand still, so the next frame draws the same world
    RgbaImage a = Frame(0.1f);
    RgbaImage b = Frame(0.1f);
    EXPECT_EQ(a.rgba, b.rgba);
}

// The window shows its last frame where the backend says it is about to draw: by then the whole
// of the new frame has been worked out, and the target still holds the last one untouched.
TEST_F(GlScene, TheLastFrameStaysInTheTargetUntilTheNewOneIsReadyToDraw) {
    Camera* cam = AddCamera({0, 1, -10});
    AddLight(LightType::Directional, {0, 5, -5}, kIdentity);
    AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Lit, kCubeColour), 2);
    AddCube({2, 1, 0}, MakeMaterial(ShaderKind::AdditiveGlow, {0.2f, 0.5f, 0.3f, 1}));
    AddParticles({-2, 0, 0}, {0.3f, 0.6f, 1, 1});
    world().Frame(0.1f);
    world().SetTimeScale(0);
    // Drawn straight into the target, and through a scene buffer of another size.
    for (float scale : {1.0f, 0.75f}) {
        QualitySettings::SetLevels({{"Test", scale, 1, 0}}, 0);
        cam->backgroundColour = {0.6f, 0.1f, 0.1f, 1};
        const RgbaImage last = Frame(0.1f);

        cam->backgroundColour = {0.1f, 0.2f, 0.6f, 1};
        int calls = 0;
        RgbaImage seen;
        gl().SetBeforeDrawing([&] {
            if (calls++ == 0) seen = gl().ReadPixels(kWidth, kHeight);
        });
        const RgbaImage next = Frame(0.1f);
        gl().SetBeforeDrawing(nullptr);
        ASSERT_GE(calls, 1) << scale;
        EXPECT_EQ(seen.rgba, last.rgba) << scale;
        EXPECT_FALSE(Near(PixelAt(next, 0, 0), PixelAt(last, 0, 0), 10)) << scale;
        EXPECT_GT(gl().stats().subMeshDraws, 1) << scale;
        EXPECT_GT(gl().stats().particles, 0) << scale;
        // Built ahead or not, the frame is the same.
        EXPECT_EQ(Frame(0.1f).rgba, next.rgba) << scale;
    }
}

// Placements wholly outside the view are not drawn: behind the camera, off to the side, past the
// far plane. One whose centre is behind but whose size takes in the camera still is, and so is a
// mesh whose maker never brought its bounds up to date.
TEST_F(GlScene, MeshesOutOfViewAreNotDrawn) {
    Camera* cam = AddCamera({0, 0, -10});
    cam->farClipPlane = 100;
    MaterialPtr m = MakeMaterial(ShaderKind::Lit, kCubeColour);
    AddCube({0, 0, -20}, m);      // behind
    AddCube({60, 0, 0}, m);       // far off to the right
    AddCube({0, 0, 200}, m);      // past the far plane
    AddCube({0, 0, -14}, m, 12);  // round the camera
    auto stale = std::make_shared<Mesh>(*MeshLibrary::Get().Find("Cube"));
    stale->RecalculateBounds();
    for (Vec3& v : stale->vertices) v += Vec3{0, 0, 40};  // moved, its bounds not told
    stale->MarkChanged();
    AddCube({0, 0, 0}, m)->GetComponent<MeshFilter>()->SetSharedMesh(stale);
    RgbaImage img = Frame();
    EXPECT_EQ(gl().stats().subMeshDraws, 2);
    EXPECT_EQ(gl().stats().meshesCulled, 3);
    EXPECT_FALSE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(kBg), 4));
}

// The view is tested before the upload: a mesh that never comes into view is never uploaded, and
// one that comes into view is uploaded then.
TEST_F(GlScene, AMeshOutOfViewIsNotUploadedUntilItComesIntoView) {
    AddCamera({0, 0, -10});
    Object* o = AddCube({0, 0, -30}, MakeMaterial(ShaderKind::Unlit, kCubeColour));  // behind
    o->GetComponent<MeshFilter>()->SetSharedMesh(MakeCubeMesh(2));
    Frame();
    Frame();
    EXPECT_EQ(gl().stats().meshesCulled, 1);
    EXPECT_EQ(gl().meshCache().uploads(), 0);
    o->SetPosition({0, 0, 0});
    RgbaImage img = Frame();
    EXPECT_EQ(gl().meshCache().uploads(), 1);
    EXPECT_EQ(gl().stats().subMeshDraws, 1);
    EXPECT_FALSE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(kBg), 4));
}

TEST_F(GlScene, AMeshIsUploadedOnceAndAgainWhenItChanges) {
    AddCamera({0, 0, -10});
    auto mesh = MakeCubeMesh(2);
    Object* o = AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Unlit, kCubeColour));
    o->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
    AddCube({3, 0, 0}, MakeMaterial(ShaderKind::Unlit, kCubeColour));
    Frame();
    Frame();
    EXPECT_EQ(gl().meshCache().uploads(), 2);
    // A second sub-mesh with its own material.
    auto tris = mesh->GetTriangles(0);
    mesh->SetTriangles({tris.begin(), tris.begin() + 6}, 0);
    mesh->SetTriangles({tris.begin() + 6, tris.end()}, 1);
    mesh->MarkChanged();
    o->GetComponent<MeshRenderer>()->SetSharedMaterials(
        {MakeMaterial(ShaderKind::Unlit, kCubeColour), MakeMaterial(ShaderKind::Unlit, {0, 1, 0, 1})});
    Frame();
    EXPECT_EQ(gl().meshCache().uploads(), 3);
    EXPECT_EQ(gl().stats().subMeshDraws, 3);
}

// Placements of one sub-mesh that share the fragment stage's state go in one draw call (the
// software renderer pays for every call), their materials' colours and emission with them;
// each still lands where its own transform puts it and shows its own colours. A mirroring
// transform, which turns the faces' winding, and another mesh take a call of their own.
TEST_F(GlScene, CopiesOfOneMeshGoInOneDrawAndLandWhereTheirTransformsPut) {
    Camera* cam = AddCamera({0, 0, -10});
    const Colour kGreen{0.1f, 0.9f, 0.3f, 1};
    MaterialPtr orange = MakeMaterial(ShaderKind::Unlit, kCubeColour);
    MaterialPtr green = MakeMaterial(ShaderKind::Unlit, kGreen);
    MaterialPtr glowing = MakeMaterial(ShaderKind::Unlit, {0.2f, 0.1f, 0.1f, 1});
    glowing->emissionColour = {0.5f, 0.0f, 0.6f, 1};
    struct Case {
        Vec3 at;
        MaterialPtr material;
        Colour shows;
    };
    const Case cases[] = {{{-4, 2, 0}, orange, kCubeColour},
                          {{-1.5f, 2, 0}, green, kGreen},
                          {{1.5f, 2, 0}, glowing, {0.7f, 0.1f, 0.7f, 1}},
                          {{4, 2, 0}, green, kGreen},
                          {{-3, -2, 0}, orange, kCubeColour},  // mirrored
                          {{3, -2, 0}, green, kGreen}};        // another mesh
    std::vector<Object*> cubes;
    for (const Case& c : cases) cubes.push_back(AddCube(c.at, c.material));
    cubes[0]->SetRotation(Euler(0, 0, 45));
    cubes[0]->SetLocalScale({1.4f, 1.4f, 1.4f});
    cubes[4]->SetLocalScale({-1.5f, 1.5f, 1.5f});
    cubes[5]->GetComponent<MeshFilter>()->SetSharedMesh(MakeCubeMesh(1));
    RgbaImage img = Frame();
    EXPECT_EQ(gl().stats().subMeshDraws, 6);
    EXPECT_EQ(gl().stats().meshCalls, 3);
    EXPECT_EQ(gl().stats().meshStates, 1);
    for (const Case& c : cases) {
        glm::ivec2 p = ScreenPoint(*cam, c.at - Vec3{0, 0, 0.5f});
        EXPECT_TRUE(Near(PixelAt(img, p.x, p.y), ToRgb(c.shows), 1))
            << "cube at " << c.at.x << ", " << c.at.y;
    }
    // Between them only the background: none was drawn where another one's transform is.
    for (float x : {-2.75f, 0.0f, 2.75f}) {
        glm::ivec2 p = ScreenPoint(*cam, {x, 2, -0.5f});
        EXPECT_TRUE(Near(PixelAt(img, p.x, p.y), ToRgb(kBg), 1)) << "between at " << x;
    }
    // The turned cube's corner reaches where an upright one's would not.
    glm::ivec2 corner = ScreenPoint(*cam, {-4, 2 + 0.85f, -0.7f});
    EXPECT_TRUE(Near(PixelAt(img, corner.x, corner.y), ToRgb(kCubeColour), 1));
    // So does the mirrored one's scale.
    glm::ivec2 wide = ScreenPoint(*cam, {-3 + 0.63f, -2, -0.75f});
    EXPECT_TRUE(Near(PixelAt(img, wide.x, wide.y), ToRgb(kCubeColour), 1));
}

// Lit copies in one call each turn their faces by their own rotation.
TEST_F(GlScene, LitCopiesInOneDrawShadeByTheirOwnRotation) {
    Camera* cam = AddCamera({0, 0, -10});
    AddLight(LightType::Directional, {0, 5, -5}, kIdentity);
    MaterialPtr m = MakeMaterial(ShaderKind::Lit, kCubeColour);
    AddCube({-2.5f, 0, 0}, m, 2);
    AddCube({2.5f, 0, 0}, m, 2)->SetRotation(Euler(0, 60, 0));
    RgbaImage img = Frame();
    EXPECT_EQ(gl().stats().meshCalls, 1);
    glm::ivec2 facing = ScreenPoint(*cam, {-2.5f, 0, -1});
    EXPECT_TRUE(Near(PixelAt(img, facing.x, facing.y), ToRgb(kCubeColour)));
    // Turned 60 degrees, its two faces towards the camera take half and seven eighths of the sun,
    // and none of it is lit as the upright face is.
    int half = 0, most = 0, full = 0;
    const glm::ivec2 from = ScreenPoint(*cam, {0.8f, 0, 0}), to = ScreenPoint(*cam, {4.2f, 0, 0});
    for (int x = from.x; x <= to.x; ++x) {
        test::Rgb p = PixelAt(img, x, from.y);
        half += Near(p, ToRgb(Scaled(kCubeColour, 0.2f + 0.8f * 0.5f)), 2) ? 1 : 0;
        most += Near(p, ToRgb(Scaled(kCubeColour, 0.2f + 0.8f * 0.8660f)), 2) ? 1 : 0;
        full += Near(p, ToRgb(kCubeColour), 2) ? 1 : 0;
    }
    EXPECT_GT(half, 2);
    EXPECT_GT(most, 2);
    EXPECT_EQ(full, 0);
}

// A mesh with simpler stand-ins is drawn as the one its size on the screen picks: the bounding
// sphere's diameter in pixels (a unit cube's is 1.73 units, 104 pixels at one unit here), below
// each stand-in's limit. The object's scale counts, and a mesh without stand-ins is drawn as is.
TEST_F(GlScene, AMeshFarOffIsDrawnAsTheStandInItsSizeOnTheScreenPicks) {
    AddCamera({0, 0, 0});
    auto painted = [](Colour c) {
        MeshPtr m = MakeCubeMesh(1);
        m->colours.assign(m->vertices.size(), c);
        return m;
    };
    const Colour kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};
    MeshPtr model = painted(kRed);
    model->details = {{painted(kGreen), 25}, {painted(kBlue), 12}};  // in any order
    MeshPtr plain = painted(kRed);
    struct Case {
        float distance, scale;
        MeshPtr mesh;
        Colour shows;
    };
    const Case cases[] = {{5, 1, model, kRed},     // 36 pixels across
                          {10, 1, model, kGreen},  // 18
                          {20, 1, model, kBlue},   // 9
                          {20, 2, model, kGreen},  // 18
                          {20, 1, plain, kRed}};   // 9, nothing to stand in
    Object* o = AddCube({0, 0, 0}, MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " units, scale " << c.scale);
        o->SetPosition({0, 0, c.distance});
        o->SetLocalScale({c.scale, c.scale, c.scale});
        o->GetComponent<MeshFilter>()->SetSharedMesh(c.mesh);
        RgbaImage img = Frame();
        EXPECT_TRUE(Near(PixelAt(img, kWidth / 2, kHeight / 2), ToRgb(c.shows), 1));
    }
}

// A mesh or particle so far that its outline on the screen holds no pixel centre makes no
// fragment, so it is not sent; one as small over a pixel centre is, and lights that pixel. With
// multisampling the samples lie elsewhere, and everything in view is sent.
TEST_F(GlScene, MeshesAndParticlesBetweenPixelCentresAreNotSent) {
    QualitySettings::SetLevels({{"Sharp", 1, 1, 0}, {"Smooth", 1, 1, 4}}, 0);
    Camera* cam = AddCamera({0, 0, 0});
    const float scale = 0.05f;             // about a tenth of a pixel across at 50 units
    auto at = [&](Vec2 px, float depth) {  // window pixels from the bottom-left, at that depth
        const float unitsPerPixel = 2 * depth * std::tan(0.5f * cam->fieldOfView * kDeg2Rad) / kHeight;
        return Vec3{(px.x - kWidth / 2.0f) * unitsPerPixel, (px.y - kHeight / 2.0f) * unitsPerPixel, depth};
    };
    MaterialPtr white = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
    struct Case {
        Vec2 px;
        bool sent;
    };
    const Case cases[] = {{{40, 30}, false},       // on the corner of four pixels
                          {{120, 90.5f}, false},   // between two pixel centres across
                          {{80.5f, 60.5f}, true},  // on a pixel's centre
                          {{20.5f, 100}, false}};  // between two pixel centres up
    for (const Case& c : cases) {
        AddCube(at(c.px, 50), white, scale);
        ParticleSystem* p = AddParticles(at(c.px, 25), {1, 1, 1, 1}, 0);  // in front of the cube
        p->startSize = scale / 2;
        p->Emit(3);
    }
    RgbaImage img = Frame(0.01f);
    EXPECT_EQ(gl().stats().subMeshDraws, 1);
    EXPECT_EQ(gl().stats().meshesCulled, 3);
    EXPECT_EQ(gl().stats().particles, 3);
    for (const Case& c : cases) {
        glm::ivec2 p{static_cast<int>(c.px.x), kHeight - 1 - static_cast<int>(c.px.y)};
        EXPECT_EQ(Near(PixelAt(img, p.x, p.y), ToRgb(kBg)), !c.sent) << "at " << c.px.x << ", " << c.px.y;
    }

    QualitySettings::SetQualityLevel(1);
    Frame(0.01f);
    if (gl().stats().samples > 1) {
        EXPECT_EQ(gl().stats().subMeshDraws, 4);
        EXPECT_EQ(gl().stats().particles, 12);
    }
}

namespace {
// An octahedron of eight flat faces, each its own colour: three corners a face, as a model
// builder makes them. With `apart`, every corner also gets a uv of its own, so no two corners
// could be shared (an untextured material never reads them).
MeshPtr MakeFacetedMesh(bool apart, bool blended = false) {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 tip[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<std::uint32_t> tris;
    int face = 0;
    for (int x : {0, 1})
        for (int y : {2, 3})
            for (int z : {4, 5}) {
                Vec3 a = tip[x], b = tip[y], c = tip[z];
                // Outward faces wind clockwise seen from outside.
                if (glm::dot(glm::cross(b - a, c - a), a + b + c) > 0) std::swap(b, c);
                Vec3 n = Normalized(a + b + c);
                Colour colour{0.2f + 0.1f * face, 0.9f - 0.1f * face, 0.3f + 0.05f * face, 1};
                int corner = 0;
                for (const Vec3& p : {a, b, c}) {
                    tris.push_back(static_cast<std::uint32_t>(mesh->vertices.size()));
                    mesh->vertices.push_back(p);
                    mesh->normals.push_back(n);
                    mesh->colours.push_back(blended && corner == 0 ? Colour{1, 1, 1, 1} : colour);
                    mesh->uv.push_back(apart ? Vec2{0.1f * static_cast<float>(mesh->uv.size()), 0}
                                             : Vec2{0, 0});
                    ++corner;
                }
                ++face;
            }
    mesh->SetTriangles(tris, 0);
    mesh->RecalculateBounds();
    return mesh;
}
}  // namespace

// Faces of one normal and one colour share their corners with their neighbours (the renderer
// shades each vertex once, not three times a face), the last corner of each carrying the
// face's own; lit by a sun or by near lights they show just as the same faces sent apart do.
// Corners stay apart where a face blends colours or where the material is not lit.
TEST_F(GlScene, FlatFacesShareTheirCornersAndShowAsTheyDidApart) {
    AddCamera({0, 0, -4});
    AddLight(LightType::Directional, {0, 5, -5}, Euler(30, 20, 0));
    MaterialPtr lit = MakeMaterial(ShaderKind::Lit, {1, 1, 1, 1});
    Object* o = AddCube({0, 0, 0}, lit, 1.2f);
    o->SetRotation(Euler(20, 35, 10));
    auto draw = [&](MeshPtr mesh) {
        o->GetComponent<MeshFilter>()->SetSharedMesh(mesh);
        RgbaImage img = Frame();
        const GlMesh* sent = gl().meshCache().Find(*mesh);
        EXPECT_NE(sent, nullptr);
        return std::pair{img, sent ? sent->vertexCount : 0};
    };
    for (bool nearLight : {false, true}) {
        SCOPED_TRACE(nearLight ? "a point light near" : "the sun alone");
        if (nearLight) AddLight(LightType::Point, {1.5f, 1.5f, -2}, kIdentity, 1.5f)->range = 6;
        auto [shared, sharedCount] = draw(MakeFacetedMesh(false));
        auto [apart, apartCount] = draw(MakeFacetedMesh(true));
        EXPECT_EQ(apartCount, 24u);
        EXPECT_EQ(sharedCount, 8u);  // one vertex a face: six corners taken, two more
        int differing = 0, drawn = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                differing += Near(PixelAt(shared, x, y), PixelAt(apart, x, y), 1) ? 0 : 1;
                drawn += Near(PixelAt(shared, x, y), ToRgb(kBg), 0) ? 0 : 1;
            }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(drawn, 2000);
    }
    EXPECT_EQ(draw(MakeFacetedMesh(false, true)).second, 24u);
    o->GetComponent<MeshRenderer>()->SetSharedMaterial(MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1}));
    EXPECT_EQ(draw(MakeFacetedMesh(false)).second, 24u);
}

// A sprite lights only the disc inside its quad, so one whose quad holds pixel centres only
// in its corners shows nothing and is not sent; one whose disc holds a centre is, and lights it.
// Glowing and blended alike.
TEST_F(GlScene, SpritesWhoseDiscHoldsNoPixelCentreAreNotSent) {
    QualitySettings::SetLevels({{"Sharp", 1, 1, 0}}, 0);
    Camera* cam = AddCamera({0, 0, 0});
    const float depth = 40;
    const float unitsPerPixel = 2 * depth * std::tan(0.5f * cam->fieldOfView * kDeg2Rad) / kHeight;
    MaterialPtr blend = MakeMaterial(ShaderKind::Unlit, {1, 1, 1, 1});
    struct Case {
        Vec2 px;  // the sprite's centre, window pixels from the bottom-left
        bool blended, sent;
    };
    // 1.2 pixels across: the four centres nearest (80.95, 60.95) lie in its quad's corners, at
    // 0.64 pixels and more from its centre; (20.8, 40.8) has one 0.42 pixels off.
    const Case cases[] = {{{80.95f, 60.95f}, false, false},
                          {{30.95f, 90.05f}, true, false},
                          {{20.8f, 40.8f}, false, true},
                          {{120.2f, 20.8f}, true, true}};
    int sent = 0;
    for (const Case& c : cases) {
        ParticleSystem* p = AddParticles(
            {(c.px.x - kWidth / 2.0f) * unitsPerPixel, (c.px.y - kHeight / 2.0f) * unitsPerPixel, depth},
            {1, 1, 1, 1}, 0);
        p->startSize = 1.2f * unitsPerPixel;
        p->Emit(1);
        if (c.blended) p->object().AddComponent<ParticleRenderer>()->material = blend;
        sent += c.sent;
    }
    RgbaImage img = Frame(0.01f);
    const test::Rgb clear = PixelAt(img, 0, 0);
    EXPECT_EQ(gl().stats().particles, sent);
    for (const Case& c : cases) {
        const int x = static_cast<int>(std::round(c.px.x - 0.5f)),
                  y = kHeight - 1 - static_cast<int>(std::round(c.px.y - 0.5f));
        EXPECT_EQ(Near(PixelAt(img, x, y), clear, 0), !c.sent) << "at " << c.px.x << ", " << c.px.y;
    }
}

// A sprite lights the whole disc inside its quad and nothing beyond it, large (sent as a quad) or
// a few pixels across (sent as one triangle round the disc), alone or with others of both kinds
// (the quads and the triangles go in one buffer, one after the other).
TEST_F(GlScene, ASpriteLightsItsDiscAndNothingBeyond) {
    QualitySettings::SetLevels({{"Sharp", 1, 1, 0}}, 0);
    Camera* cam = AddCamera({0, 0, 0});
    const float depth = 20;
    const float unitsPerPixel = 2 * depth * std::tan(0.5f * cam->fieldOfView * kDeg2Rad) / kHeight;
    struct Sprite {
        Vec2 centre;   // pixels from the image's top left
        float radius;  // pixels
    };
    const Vec2 middle{kWidth / 2.0f, kHeight / 2.0f};
    const std::vector<std::vector<Sprite>> cases = {
        {{middle, 30}},
        {{middle, 3.3f}},
        {{{40, 60}, 14}, {{120, 60}, 3.3f}},
        {{{30, 40}, 12}, {{75, 80}, 12}, {{125, 40}, 3.3f}},
        {{{25, 30}, 10}, {{70, 30}, 10}, {{115, 30}, 10}, {{50, 90}, 3.3f}, {{110, 90}, 2.6f}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) {
        while (world().rootCount() > 1) world().DestroyImmediate(world().root(1));
        for (const Sprite& s : cases[n]) {
            Vec3 at{(s.centre.x - middle.x) * unitsPerPixel, (middle.y - s.centre.y) * unitsPerPixel, depth};
            ParticleSystem* p = AddParticles(at, {1, 1, 1, 1}, 0);
            p->startSize = 2 * s.radius * unitsPerPixel;
            p->Emit(1);
        }
        RgbaImage img = Frame(0.01f);
        const test::Rgb clear = PixelAt(img, 0, 0);  // no sprite reaches the corner
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                bool inside = false, edge = false;
                for (const Sprite& s : cases[n]) {
                    const float r = glm::length(Vec2(x + 0.5f, y + 0.5f) - s.centre) / s.radius;
                    inside = inside || r <= 0.95f;
                    edge = edge || (r > 0.95f && r <= 1.0f);
                }
                if (edge && !inside) continue;  // too faint to tell either way
                EXPECT_EQ(!Near(PixelAt(img, x, y), clear, 0), inside)
                    << "case " << n << " at " << x << ", " << y;
            }
    }
}

// The billboard's shortcut (one division for its four corners) decides as its corners do, for
// billboards of every size all over the view, turned cameras, and ones whose corners do not share
// a depth.
TEST(PixelCentres, ABillboardMissesTheCentresItsCornersMiss) {
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    const Vec2 viewport{kWidth, kHeight};
    const Mat4 projection =
        glm::perspective(glm::radians(60.0f), static_cast<float>(kWidth) / kHeight, 0.3f, 2000.0f);
    int misses = 0, checked = 0;
    for (int view = 0; view < 20; ++view) {
        const Vec3 eye{uniform(-500, 500), uniform(-50, 50), uniform(-500, 500)};
        const Quat turn =
            glm::normalize(Quat(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
        const Mat4 viewProjection =
            projection * glm::inverse(glm::translate(Mat4(1), eye) * glm::mat4_cast(turn));
        // glm's view looks down its -z.
        const Vec3 right = turn * Vec3(1, 0, 0), up = turn * Vec3(0, 1, 0), ahead = turn * Vec3(0, 0, -1);
        for (int i = 0; i < 500; ++i) {
            const float depth = std::exp(uniform(std::log(0.5f), std::log(1500.0f)));
            const Vec3 at = eye + ahead * depth + right * (depth * uniform(-1.2f, 1.2f)) +
                            up * (depth * uniform(-0.7f, 0.7f));
            const float half = std::exp(uniform(std::log(0.002f), std::log(3.0f)));
            // Every tenth one tilted out of the view's plane, as a stretched trail is.
            const Vec3 tilt = i % 10 == 0 ? ahead * half * 0.3f : Vec3(0);
            const Vec4 centre = viewProjection * Vec4(at, 1);
            const Vec4 dx = viewProjection * Vec4(right * half + tilt, 0);
            const Vec4 dy = viewProjection * Vec4(up * half, 0);
            const Vec4 corners[4] = {centre + dx + dy, centre + dx - dy, centre - dx + dy, centre - dx - dy};
            const bool byCorners = MissesPixelCentres(corners, 4, viewport);
            ASSERT_EQ(MissesPixelCentres(centre, dx, dy, viewport), byCorners)
                << "view " << view << " billboard " << i << " at depth " << depth << " half " << half;
            misses += byCorners;
            ++checked;
        }
    }
    // Both kinds came up often.
    EXPECT_GT(misses, checked / 10);
    EXPECT_LT(misses, checked * 9 / 10);
}

// A point light counts for a sub-mesh only where its range reaches that sub-mesh's box, even
// when it lies inside the bounds of the whole mesh (a planet's rings hold the track inside them).
// One it does not reach costs no per-pixel light there and leaves its pixels as they were.
TEST_F(GlScene, ALightCountsOnlyForTheSubMeshesItsRangeReaches) {
    // Two cubes in one mesh: the body at the origin and a moon four units along x.
    MeshPtr pair = std::make_shared<Mesh>(*MakeCubeMesh(1));
    const std::size_t n = pair->vertices.size();
    std::vector<std::uint32_t> body = pair->GetTriangles(0), moon = body;
    for (std::uint32_t& i : moon) i += static_cast<std::uint32_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
        pair->vertices.push_back(pair->vertices[i] + Vec3(4, 0, 0));
        pair->normals.push_back(pair->normals[i]);
    }
    pair->SetSubMeshCount(2);
    pair->SetTriangles(body, 0);
    pair->SetTriangles(moon, 1);
    struct Placement {
        Quat rotation;
        float scale;
    };
    struct Case {
        const char* name;
        Vec3 light;  // in the mesh's own space, with the range
        float range;
        int lit;  // sub-meshes it reaches
        bool body, moon;
    };
    const Case cases[] = {{"between the two", {2, 0, 0}, 1, 0, false, false},
                          {"before the moon", {4, 0, -1.5f}, 1.5f, 1, false, true},
                          {"before the body", {0, 0, -1.5f}, 1.5f, 1, true, false},
                          {"before both", {2, 0, -1.5f}, 2.5f, 2, true, true}};
    for (const Placement& at : {Placement{kIdentity, 1}, Placement{Euler(0, 0, 90), 2}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", scale " << at.scale);
            TearDown();
            SetUp();
            Object* o = world().CreateObject("Pair");
            o->SetPositionAndRotation({0, 0, 0}, at.rotation);
            o->SetLocalScale({at.scale, at.scale, at.scale});
            o->AddComponent<MeshFilter>()->SetSharedMesh(pair);
            MaterialPtr lit = MakeMaterial(ShaderKind::Lit, kCubeColour);
            o->AddComponent<MeshRenderer>()->SetSharedMaterials({lit, lit});
            auto world = [&](Vec3 local) { return at.rotation * (local * at.scale); };
            Camera* cam = AddCamera(world({2, 0, 0}) + Vec3(0, 0, -12 * at.scale));
            AddLight(LightType::Directional, {0, 0, 0}, Euler(20, 10, 0), 0.5f);
            const RgbaImage dark = Frame();
            AddLight(LightType::Point, world(c.light), kIdentity, 1)->range = c.range * at.scale;
            const RgbaImage img = Frame();
            EXPECT_EQ(gl().stats().localLights, c.lit);
            const glm::ivec2 bodyAt = ScreenPoint(*cam, world({0, 0, -0.5f}));
            const glm::ivec2 moonAt = ScreenPoint(*cam, world({4, 0, -0.5f}));
            auto lifted = [&](glm::ivec2 at) {
                Rgb a = PixelAt(img, at.x, at.y), b = PixelAt(dark, at.x, at.y);
                return a.r + a.g + a.b > b.r + b.g + b.b + 3;
            };
            EXPECT_EQ(lifted(bodyAt), c.body);
            EXPECT_EQ(lifted(moonAt), c.moon);
            if (c.lit == 0) {
                EXPECT_EQ(img.rgba, dark.rgba);
            }
        }
    }
}
