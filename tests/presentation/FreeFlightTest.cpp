// The free-flight ship and what answers its speed: the acceleration curve, the engine plasma's
// property family, the particle trail that follows it, and the "FreeFlight" scene flown headless.

#include <gtest/gtest.h>

#include "game/presentation/ambient/EnginePlasma.h"
#include "game/presentation/ambient/ParticleFollow.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/art/Icons.h"
#include "game/presentation/freeflight/SpaceshipController.h"
#include "tests/presentation/AmbientWorld.h"

namespace {

using engine::Vec3;
using game::EnginePlasma;
using game::SpaceshipController;
using Mode = EnginePlasma::UpdateValueMode;

class FreeFlightTest : public test::AmbientWorld {};

TEST_F(FreeFlightTest, TheAccelerationCurveIsStraightBetweenItsKeysAndFlatPastThem) {
    const std::vector<engine::Vec2> curve{{0, 0}, {0.25f, 0.1f}, {0.75f, 0.6f}, {1, 1}};
    struct Case {
        float t, v;
    };
    // Inner points lie halfway between two keys: 0.5 is midway from 0.25 to 0.75, so the value is
    // midway from 0.1 to 0.6, which is 0.35. Before the first key and after the last, the value of
    // that key holds.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.125f, 0.05f}, Case{0.5f, 0.35f}, Case{0.875f, 0.8f},
                   Case{1, 1}, Case{2, 1}}) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(SpaceshipController::EvaluateCurve(curve, c.t), c.v, 1e-6f);
    }
    EXPECT_EQ(SpaceshipController::EvaluateCurve({}, 0.3f), 0.3f) << "no curve: the throttle itself";
}

TEST_F(FreeFlightTest, ThePlasmasPropertiesAddToOrScaleTheirStartingValue) {
    auto* flare = world.CreateObject("Flare")->AddComponent<engine::LensFlare>();
    struct Case {
        Mode mode;
        float factor, value;
    };
    // Add uses the factor as given, so 2 yields 10 + 30 x 2 = 70. Multiply limits it to 0..1
    // first, so -1 yields 10 x 1 and 2 yields the same 300 as 1.
    const Case cases[] = {
        {Mode::Add, 0.5f, 25},        // 10 + 30 x 0.5
        {Mode::Multiply, 0.5f, 155},  // 10 x lerp(1, 30, 0.5) = 10 x 15.5
        {Mode::Add, 0, 10},          {Mode::Multiply, 1, 300}, {Mode::Add, 2, 70},  // not clamped
        {Mode::Multiply, 2, 300},                                                   // clamped
        {Mode::Multiply, -1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 100 + c.factor);
        EnginePlasma::LensFlareProperty p;
        p.m_lensFlare.Reset(flare);
        // Must come before Initialize, which records the current brightness as the base. The rows
        // share one flare, so without this reset a row would start from the result of the row
        // before.
        flare->brightness = 10;
        p.m_targetValue = 30;
        p.m_updateValueMode = c.mode;
        p.Initialize();
        EXPECT_EQ(p.m_initialValue, 10);
        p.Update(c.factor);
        EXPECT_FLOAT_EQ(flare->brightness, c.value);
        EXPECT_FLOAT_EQ(p.Value(), c.value);
        EXPECT_EQ(p.m_initialValue, 10) << "the start stays the base";
    }
    // A property with no target assigned is refused at Initialize, before any Update could use it.
    EnginePlasma::ParticleEmitterProperty empty;
    EXPECT_THROW(empty.Initialize(), engine::AuthoringError);
}

class FreeFlightScene : public test::AmbientWorld {
protected:
    // The content root, the empty template cache, the meshes, the icons and the music clips are
    // all in place before the scene loads. A failed ASSERT in SetUp keeps the test body from
    // running, so the tests use the three pointers without checking them.
    void SetUp() override {
        AmbientWorld::SetUp();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        game::art::RegisterGameMeshes();
        game::art::RegisterGameIcons();
        for (const char* name : {"Music0", "Music1", "Music2"}) Clip(name, 40);
        world.LoadSceneNow("FreeFlight");
        ship = world.FindComponent<SpaceshipController>();
        ASSERT_NE(ship, nullptr);
        plasma = ship->object().GetComponent<EnginePlasma>();
        ASSERT_NE(plasma, nullptr);
        trail = world.FindComponent<game::ParticleFollow>();
        ASSERT_NE(trail, nullptr);
    }
    // The base fixture is torn down first, while the content root is still set; then the cache and
    // root, which are shared with other tests, are reset.
    void TearDown() override {
        AmbientWorld::TearDown();
        engine::TemplateLibrary::Get().Clear();
        engine::content::SetRoot({});
    }
    // The key stays down until a matching release is queued, and a queued change needs a following
    // frame to show its effect.
    void Hold(engine::Key k, bool down) { world.input().QueueKey(k, down); }

    SpaceshipController* ship = nullptr;
    EnginePlasma* plasma = nullptr;
    game::ParticleFollow* trail = nullptr;
};

TEST_F(FreeFlightScene, TheThrottleSpeedsTheShipAndItsPlasmaFlaresAndTrailAnswer) {
    ASSERT_EQ(plasma->m_emitters.size(), 1u);
    ASSERT_EQ(plasma->m_lensFlares.size(), 1u);
    engine::ParticleSystem& emitter = *plasma->m_emitters[0].m_emitter;
    engine::LensFlare& flare = *plasma->m_lensFlares[0].m_lensFlare;
    // The values recorded at load are the base for every later check; the live rate and brightness
    // have already moved with the speed by then.
    const float rate0 = plasma->m_emitters[0].m_initialValue, glow0 = plasma->m_lensFlares[0].m_initialValue;
    EXPECT_GT(rate0, 0);
    auto* renderer = trail->object().GetComponent<engine::ParticleRenderer>();

    Frames(120);  // idling
    // The ship flies without any key held, so idle is a positive speed and the later comparisons
    // are relative to it.
    float idle = ship->SpeedFactor();
    EXPECT_GT(idle, 0);
    Vec3 from = ship->object().position();
    Hold(engine::Key::W, true);
    Frames(240);
    float full = ship->SpeedFactor();
    EXPECT_GT(full, 2 * idle);
    EXPECT_GT(ship->throttle(), 0.9f);
    // Forward (+z) at the speed the factor gives.
    Vec3 before = ship->object().position();
    world.Frame(kDt);
    EXPECT_NEAR(engine::Distance(ship->object().position(), before),
                ship->maxSpeed * ship->SpeedFactor() * kDt, 1e-3f);
    EXPECT_GT(ship->object().position().z, from.z + 50);

    // The emitter scales its starting rate and the flare adds to its starting glow, so at factor 1
    // the rate is rate0 times its target and the brightness is glow0 plus its target. Both are
    // compared with the ship's factor after the same frame, so plasma and trail have to keep in
    // step with it.
    const auto& e = plasma->m_emitters[0];
    EXPECT_FLOAT_EQ(emitter.rateOverTime, rate0 * engine::Lerp(1, e.m_targetValue, ship->SpeedFactor()));
    EXPECT_FLOAT_EQ(flare.brightness, glow0 + plasma->m_lensFlares[0].m_targetValue * ship->SpeedFactor());
    EXPECT_FLOAT_EQ(renderer->lengthScale, engine::Lerp(trail->m_particleScaleRange.x,
                                                        trail->m_particleScaleRange.y, ship->SpeedFactor()));
    // The trail keeps close behind the ship.
    EXPECT_LT(engine::Distance(trail->object().position(), ship->object().position()), 10);

    // Letting go: back towards the idle throttle, and everything with it.
    Hold(engine::Key::W, false);
    Frames(300);
    EXPECT_NEAR(ship->SpeedFactor(), idle, 0.02f);
    EXPECT_LT(emitter.rateOverTime, rate0 * 2);
}

TEST_F(FreeFlightScene, TheKeysTurnTheShipAboutItsOwnAxes) {
    struct Case {
        engine::Key key;
        Vec3 axis;  // of the turn, in the ship's own frame
    };
    // The ship is not straightened between cases, so from the second key on its own axes differ
    // from the world's, and a turn about a world axis would be noticed.
    for (Case c : {Case{engine::Key::Right, {0, 1, 0}}, Case{engine::Key::Down, {1, 0, 0}},
                   Case{engine::Key::Q, {0, 0, 1}}}) {
        SCOPED_TRACE(engine::KeyName(c.key));
        engine::Quat start = ship->object().rotation();
        Hold(c.key, true);
        Frames(30);
        Hold(c.key, false);
        // Lets the release take effect before the turn is measured and the next key goes down.
        world.Frame(kDt);
        // With now = start * turn, this isolates the turn in the ship's starting frame. The x, y,
        // z part of a quaternion points along its axis, and a dot product above 0.99 allows about
        // 8 degrees of error; a turn the wrong way gives a negative one.
        engine::Quat turn = engine::Inverse(start) * ship->object().rotation();
        Vec3 axis = engine::Normalized(Vec3(turn.x, turn.y, turn.z));
        EXPECT_GT(engine::Dot(axis, c.axis), 0.99f);
        EXPECT_GT(engine::Angle(start, ship->object().rotation()), 20);
    }
}

}  // namespace
