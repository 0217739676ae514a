/*
 * Builds small scenes from code, runs them for a frame and hands back the picture, with helpers
 * that compare a pixel to an expected colour. SetUp makes the context, then the world, then the
 * backend, which it passes to the world's render system. A test fills the world through the Add
 * helpers, calls Frame, and gives the results of PixelAt and ToRgb to Near. TearDown takes things
 * apart in the reverse order.
 */
#pragma once
// A world drawn by the GL backend into a small offscreen context, read back as pixels.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GlTestContext.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace test {

inline constexpr int kWidth = 160, kHeight = 120;
// The channels lie far apart, 26, 51 and 77 after ToRgb, so swapped channels fail Near at its
// default tolerance.
inline constexpr engine::Colour kBackground{0.1f, 0.2f, 0.3f, 1};

struct Rgb {
    int r, g, b;
};
// 64 x 64 texels in one-texel columns, white then black: their mean is mid grey, so a picture
// drawn small tells a mipmapped sample from a texel of its own.
inline std::vector<std::uint8_t> Stripes() {
    std::vector<std::uint8_t> px;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            auto v = std::uint8_t(x % 2 ? 0 : 255);
            // Four bytes a texel, row by row with opaque alpha: 64 * 64 * 4 = 16384 bytes in all.
            px.insert(px.end(), {v, v, v, 255});
        }
    return px;
}
inline Rgb PixelAt(const engine::RgbaImage& img, int x, int y) {
    const std::uint8_t* p = img.at(x, y);
    return {p[0], p[1], p[2]};
}
inline Rgb ToRgb(const engine::Colour& c) {
    // Clamped before scaling, so a colour brighter than 1 is expected as 255; lround takes halves
    // upwards here, 25.5 to 26.
    auto q = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {q(c.r), q(c.g), q(c.b)};
}
// Each channel is judged alone and the limit is inclusive: by default a difference of 3 passes and
// 4 fails.
inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r << ", " << want.g
           << ", " << want.b << ") within " << tolerance;
}

class GlScene : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = std::make_unique<GlTestContext>(kWidth, kHeight);
        // The skip returns from SetUp with world_ and gl_ still null; the test body does not run,
        // but TearDown does, and resetting null pointers is harmless.
        if (!context_->ok()) GTEST_SKIP() << "no OpenGL context: " << context_->error();
        engine::QualitySettings::Reset();
        world_ = std::make_unique<engine::World>();
        auto backend = std::make_unique<engine::GlRenderBackend>();
        ASSERT_TRUE(backend->ok());
        backend->SetViewport(kWidth, kHeight);
        // Taken before the move below, which leaves backend null.
        gl_ = backend.get();
        engine::RenderSystem::Of(*world_).SetBackend(std::move(backend));
        // Made up front: a subsystem made during the draw stage has the stage run twice.
        engine::RenderSettings::Of(*world_);
    }
    void TearDown() override {
        // The world goes before the context, so that whatever its backend releases still has a
        // context to be released in.
        world_.reset();
        engine::QualitySettings::Reset();
        context_.reset();
    }

    engine::World& world() { return *world_; }
    engine::GlRenderBackend& gl() { return *gl_; }

    engine::Camera* AddCamera(engine::Vec3 position, engine::Colour background = kBackground) {
        engine::Object* o = world().CreateObject("Camera");
        o->SetPosition(position);
        auto* c = o->AddComponent<engine::Camera>();
        c->backgroundColour = background;
        return c;
    }
    engine::Light* AddLight(engine::LightType type, engine::Vec3 position, engine::Quat rotation,
                            float intensity = 0.8f) {
        engine::Object* o = world().CreateObject("Light");
        o->SetPositionAndRotation(position, rotation);
        auto* l = o->AddComponent<engine::Light>();
        l->lightType = type;
        l->intensity = intensity;
        return l;
    }
    static engine::MaterialPtr MakeMaterial(engine::ShaderKind kind, engine::Colour colour) {
        auto m = std::make_shared<engine::Material>();
        m->shader = kind;
        m->colour = colour;
        return m;
    }
    engine::Object* AddCube(engine::Vec3 position, engine::MaterialPtr material, float scale = 1) {
        engine::Object* o = world().CreateObject("Cube");
        o->SetPosition(position);
        o->SetLocalScale({scale, scale, scale});
        o->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::MeshLibrary::Get().Find("Cube"));
        o->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
        return o;
    }
    engine::ParticleSystem* AddParticles(engine::Vec3 position, engine::Colour colour, float rate = 50) {
        engine::Object* o = world().CreateObject("Particles");
        o->SetPosition(position);
        auto* p = o->AddComponent<engine::ParticleSystem>();
        p->shape = engine::ParticleShape::Point;
        // With no speed and a point shape, particles start at the emitter's position, where a test
        // can look for them.
        p->startSpeed = 0;
        p->startSize = 1;
        p->startColour = colour;
        // Per second: the default 50 over Frame's default 0.1 s comes to about 5 particles a
        // frame.
        p->rateOverTime = rate;
        p->randomSeed = 7;
        return p;
    }

    void SetLinearFog(float start, float end) {
        // A whole fresh set of values is passed on, so settings other than fog go in at their
        // defaults too.
        engine::RenderSettingsValues fog;
        fog.fog = true;
        fog.fogMode = engine::FogMode::Linear;
        fog.fogStartDistance = start;
        fog.fogEndDistance = end;
        engine::RenderSettings::Of(world()).Set(fog);
    }

    // Each call also moves the world on by dt, so two calls need not give the same picture.
    engine::RgbaImage Frame(float dt = 0.1f) {
        world().Frame(dt);
        return gl().ReadPixels(kWidth, kHeight);
    }

private:
    std::unique_ptr<GlTestContext> context_;
    std::unique_ptr<engine::World> world_;
    // Not owned; usable only while the world lives.
    engine::GlRenderBackend* gl_ = nullptr;
};

}  // namespace test
