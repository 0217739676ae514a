// The small ambient components: passenger ships set going, the flying icon, spinning, one-shot
// effects that remove themselves, the frame-rate readout, the time scale, crosshair and cursor.

#include <gtest/gtest.h>

#include "game/presentation/ambient/Crosshair.h"
#include "game/presentation/ambient/CustomCursor.h"
#include "game/presentation/ambient/FPSDisplay.h"
#include "game/presentation/ambient/GlowPulse.h"
#include "game/presentation/ambient/Halo.h"
#include "game/presentation/ambient/MoveScript.h"
#include "game/presentation/ambient/ParticlesDestroy.h"
#include "game/presentation/ambient/PassengerShipsHandler.h"
#include "game/presentation/ambient/SpinScript.h"
#include "game/presentation/ambient/TimeScale.h"
#include "game/presentation/art/GameArt.h"
#include "tests/presentation/AmbientWorld.h"

namespace {

using engine::Vec3;

// The TEST_F cases build real objects in the fixture's world, step it frame by frame and read back
// what the components did to transforms, the UI draw list, materials and the global cursor; the
// plain TEST cases call static functions and need no world. A component that fails inside a frame
// logs an error, so a test that wants one sets expectedError, and the fixture's teardown checks
// the log against it. Teardown resets only the cursor and screen size, so the passenger-ship and
// cursor tests clear the process-wide libraries and content root they changed. Frames defaults to
// 1/60 s, which makes 60 of them one second.
class AmbientTest : public test::AmbientWorld {};

TEST_F(AmbientTest, PassengerShipsStandStillUntilTheirGroupIsSetGoing) {
    // The content root, an empty template library and the game's meshes all have to be in place
    // before the first Instantiate, or the model check below has nothing to find.
    engine::content::SetRoot(STARLANE_CONTENT_DIR);
    engine::TemplateLibrary::Get().Clear();
    game::art::RegisterGameMeshes();
    for (const char* group : {"PassengerShipsConvoy", "PassengerShipsCrossing", "PassengerShipsOrbit"}) {
        SCOPED_TRACE(group);
        engine::Object* o = world.Instantiate(engine::TemplateRef{group}, Vec3{0, 0, 500}, engine::kIdentity);
        auto* handler = o->GetComponent<game::PassengerShipsHandler>();
        ASSERT_NE(handler, nullptr);
        // Two or more, so that the loops below show Activate reaching the whole group and not just
        // its first ship.
        ASSERT_GE(handler->ships.size(), 2u);
        std::vector<Vec3> at;
        for (const auto& ship : handler->ships) {
            ASSERT_TRUE(ship);
            // The ships stand still because their components start disabled; Activate only has to
            // enable them.
            EXPECT_FALSE(ship->enabled());
            EXPECT_TRUE(ship->object().GetComponent<engine::MeshFilter>()->mesh) << "a passenger-ship model";
            at.push_back(ship->object().position());
        }
        Frames(30);
        // Exact equality is right here: half a second passes and nothing may write the position at
        // all, so there is no rounding to allow for.
        for (std::size_t i = 0; i < at.size(); ++i) EXPECT_EQ(handler->ships[i]->object().position(), at[i]);

        handler->Activate();
        Frames(60);
        for (std::size_t i = 0; i < at.size(); ++i) {
            auto& ship = *handler->ships[i];
            EXPECT_TRUE(ship.enabled());
            // Sixty frames of 1/60 s make one second, so the distance covered equals the speed as
            // a number. The tolerance is for summing sixty rounded steps.
            EXPECT_NEAR(ship.distanceTravelled(), ship.speed, 0.01f) << "a second at its own speed";
            // On its path, where the group was placed.
            EXPECT_LT(engine::Distance(ship.object().position(), ship.pathCreator->GetPointAtDistance(
                                                                     ship.speed, ship.endOfPathInstruction)),
                      0.01f);
        }
        world.Destroy(o);
        world.Frame(kDt);
    }
    // Both are shared by the whole process and outlive this world, so they are put back for the
    // tests that run after.
    engine::TemplateLibrary::Get().Clear();
    engine::content::SetRoot({});
}

TEST_F(AmbientTest, AnEmptyPassengerGroupDoesNothing) {
    auto* handler = world.CreateObject("Nobody")->AddComponent<game::PassengerShipsHandler>();
    // Any error logged here would fail the test in teardown, since expectedError is left empty;
    // doing nothing also means complaining about nothing.
    handler->Activate();
    Frames(3);
    // A designer's empty entry is an authoring error, not a crash.
    handler->ships.push_back({});
    // The test calls Activate itself, outside a frame, so the exception comes straight out to it
    // instead of ending up in the log, and no expectedError is needed.
    EXPECT_THROW(handler->Activate(), engine::AuthoringError);
}

TEST_F(AmbientTest, AFlyingIconMovesAtItsSpeedAndGoesWithinOneUnitOfItsTarget) {
    struct Case {
        Vec3 start, target;
        float speed;
        int frames;  // until it is gone
    };
    // The last case climbs 1200 / 60 = 20 units a frame towards a target 60.5 away: 20.5 are left
    // after two frames and 0.5 after three, which is within 1 unit. It never lands exactly on the
    // target, so a test for equality would miss it.
    const Case cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 0}, 0, 1},  // starts within 1 unit: gone on its first frame
        {{0, 0, 0}, {100, 0, 0}, 600, 10},   // 10 units a frame: within 1 unit after 10
        {{10, 20, 0}, {10, 20 + 60.5f, 0}, 1200, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        engine::Object* o = world.CreateObject("Icon");
        // Switched off before the mover is added, so the check after Activate proves that Activate
        // itself turns the object on.
        o->SetActive(false);
        auto* mover = o->AddComponent<game::MoveScript>();
        mover->speed = c.speed;
        mover->Activate(c.start, c.target);
        EXPECT_TRUE(o->activeSelf());
        // The Ref turns false once the object is destroyed, which the raw pointer cannot show; the
        // loop below depends on that.
        engine::Ref<engine::Object> icon(o);
        int frames = 0;
        // The cap of 100 ends the loop for an icon that never arrives, and the frame count below
        // then reports it.
        while (icon && frames < 100) {
            world.Frame(kDt);
            ++frames;
            if (icon) {
                // Measured only while the icon still exists. At 600 units a second it must be 40
                // units from its start after four frames.
                EXPECT_NEAR(engine::Distance(icon->position(), c.start), c.speed * kDt * frames, 1e-3f);
            }
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(AmbientTest, SpinningTurnsAboutTheObjectsOwnAxes) {
    engine::Object* o = world.CreateObject("Spinner");
    o->SetRotation(engine::Euler(0, 0, 90));  // lying on its side
    auto* spin = o->AddComponent<game::SpinScript>();
    // Degrees a second: one second of frames turns it 45 degrees. The expected rotation has that
    // turn on the right of the product, which applies it in the object's own axes; on the left it
    // would be about world y.
    spin->y = 45;
    Frames(60);
    // Its own y now points along world -x: turning about it is not turning about world y.
    EXPECT_LT(engine::Angle(o->rotation(), engine::Euler(0, 0, 90) * engine::Euler(0, 45, 0)), 0.05f);
    // At scale 0 the frames still run but no scaled time passes, so the rotation must stay exactly
    // as it was.
    world.SetTimeScale(0);
    engine::Quat held = o->rotation();
    Frames(30);
    EXPECT_EQ(o->rotation(), held);
}

TEST_F(AmbientTest, AOneShotEffectLastsExactlyItsEmittersDuration) {
    engine::Object* o = world.CreateObject("Burst");
    auto* p = o->AddComponent<engine::ParticleSystem>();
    p->duration = 0.5f;
    p->looping = false;
    o->AddComponent<game::ParticlesDestroy>();
    engine::Ref<engine::Object> burst(o);
    Frames(30, 0.01f);  // its start runs on the first frame, at 0.01 s
    EXPECT_TRUE(burst);
    // Its start ran at 0.01 s, so the half second ends at 0.51 s. These frames reach 0.50 s, where
    // it must still be alive; the next two reach 0.52 s, a little past the end so that rounding
    // cannot decide the result.
    Frames(20, 0.01f);
    EXPECT_TRUE(burst);
    Frames(2, 0.01f);
    EXPECT_FALSE(burst);

    // Teardown now requires at least one logged error and lets through only those containing this
    // text.
    expectedError = "no particle emitter";
    world.CreateObject("Bare")->AddComponent<game::ParticlesDestroy>();
    world.Frame(kDt);
    // Without an emitter there is no duration to wait for, so the object is left alone and not
    // removed.
    EXPECT_NE(world.Find("Bare"), nullptr);
}

TEST_F(AmbientTest, TheFrameRateReadoutIsSizedByTheScreenHeight) {
    struct Case {
        int width, height;
        float labelHeight, fontSize;
    };
    // One readout serves all the sizes, so it has to size itself again on each frame and not just
    // once at its start.
    auto* fps = world.CreateObject("FPS")->AddComponent<game::FPSDisplay>();
    // The label is 2% of the screen height and the font 4%, both cut to whole numbers: 1080 gives
    // 21.6 and 43.2, so 21 and 43. Width has no part in it, as the 2400 case shows. A height of 49
    // gives 0.98 and 1.96, so a label of height 0 with font size 1.
    for (Case c :
         {Case{1920, 1080, 21, 43}, Case{1280, 720, 14, 28}, Case{2400, 1080, 21, 43}, Case{640, 49, 0, 1}}) {
        SCOPED_TRACE(c.height);
        engine::Screen::SetSize(c.width, c.height);
        world.Frame(kDt);
        const auto& items = world.GetSubsystem<engine::UiSystem>().drawList().items;
        ASSERT_EQ(items.size(), 1u);
        const auto* label = std::get_if<engine::UiTextItem>(&items[0].shape);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontSize, c.fontSize);
        EXPECT_EQ(label->rect.height, c.labelHeight);
        EXPECT_EQ(label->rect.width, c.width);
        EXPECT_EQ(label->rect.x, 0);
        // Screen y counts up from the bottom, so the rectangle's upper edge is y plus height.
        EXPECT_EQ(label->rect.y + label->rect.height, c.height) << "at the top of the screen";
        EXPECT_EQ(label->alignment, engine::TextAnchor::UpperLeft);
        EXPECT_EQ(label->colour, (engine::Colour{0.8f, 0.8f, 0.8f, 1}));
        // The text comes from the component's smoothed deltaTime, not from the length of the frame
        // just run.
        EXPECT_EQ(label->text, game::FPSDisplay::Text(fps->deltaTime));
    }
}

TEST_F(AmbientTest, TheFrameRateReadoutSmoothsRealFrameTimes) {
    EXPECT_EQ(game::FPSDisplay::Text(1.0f / 60), "16.7 ms (60 fps)");
    EXPECT_EQ(game::FPSDisplay::Text(0.05f), "50.0 ms (20 fps)");
    EXPECT_EQ(game::FPSDisplay::Text(0.0625f), "62.5 ms (16 fps)");
    // A frame time of zero has no finite rate, so the text shows the infinity sign.
    EXPECT_EQ(game::FPSDisplay::Text(0), "0.0 ms (\u221e fps)");

    auto* fps = world.CreateObject("FPS")->AddComponent<game::FPSDisplay>();
    world.SetTimeScale(0);  // pause and slow motion do not touch it
    world.Frame(0.02f);
    // Each frame moves the value a tenth of the way to the real frame time: from 0 towards 0.02
    // gives 0.002.
    EXPECT_FLOAT_EQ(fps->deltaTime, 0.002f);
    Frames(200, 0.02f);
    // The gap shrinks to nine tenths each frame, so after 200 more frames the remaining 0.018 has
    // all but vanished.
    EXPECT_NEAR(fps->deltaTime, 0.02f, 1e-6f);
}

TEST_F(AmbientTest, TheTimeScaleComponentHoldsTheGlobalScaleWithinItsRange) {
    auto* ts = world.CreateObject("Time")->AddComponent<game::TimeScale>();
    struct Case {
        float set, held;
    };
    // The range is 0 to 100 with both ends allowed: 250 is held at 100 and -1 at 0, while values
    // inside it pass unchanged.
    for (Case c : {Case{250, 100}, Case{-1, 0}, Case{0.5f, 0.5f}, Case{100, 100}, Case{0, 0}}) {
        SCOPED_TRACE(c.set);
        ts->m_timeScale = c.set;
        // None of the expected values is 1, so whatever is read after the frame must have been
        // written by the component during it.
        world.SetTimeScale(1);
        world.Frame(kDt);
        EXPECT_EQ(world.time().timeScale, c.held);
    }
}

TEST_F(AmbientTest, TheCrosshairReplacesTheCursorAndFollowsTheMouse) {
    engine::Screen::SetSize(1280, 720);
    engine::Object* canvas = world.CreateObject("Canvas");
    // Half the screen's size each way, so one canvas unit covers two pixels. A crosshair that
    // mixed up canvas units and screen pixels would land in the wrong place.
    canvas->AddComponent<engine::Canvas>()->referenceResolution = {640, 360};
    engine::Object* mark = world.CreateObject("Crosshair", canvas);
    auto* rect = mark->AddComponent<engine::UIRect>();
    rect->sizeDelta = {20, 20};
    auto* crosshair = canvas->AddComponent<game::Crosshair>();
    crosshair->m_crosshair.Reset(rect);
    // Adding the component does not hide the cursor yet; that happens in the first frame.
    EXPECT_TRUE(engine::Cursor::visible());
    world.GetSubsystem<engine::UiSystem>().PointerMove({300, 200});
    world.Frame(kDt);
    EXPECT_FALSE(engine::Cursor::visible());
    EXPECT_LT(engine::Distance(Vec3(rect->ScreenRect().centre(), 0), {300, 200, 0}), 1e-3f);
    EXPECT_LT(engine::Distance(mark->position(), {300, 200, 0}), 1e-3f);
    world.GetSubsystem<engine::UiSystem>().PointerMove({1000, 650});
    world.Frame(kDt);
    EXPECT_LT(engine::Distance(Vec3(rect->ScreenRect().centre(), 0), {1000, 650, 0}), 1e-3f);
    // Gone with its scene: the next scene has its cursor back.
    world.Destroy(canvas);
    // The cursor's visibility is global, so the component has to give it back when its object
    // goes.
    world.Frame(kDt);
    EXPECT_TRUE(engine::Cursor::visible());
}

TEST_F(AmbientTest, TheCustomCursorAsksForItsTextureWithTheHotSpotAtItsCentre) {
    // Four bytes a pixel, 24 * 40 * 4 in all. The sides differ so that a hot spot with its axes
    // swapped, (20, 12), would not pass for (12, 20).
    engine::TextureLibrary::Get().Add("test.Arrow", 24, 40, std::vector<std::uint8_t>(24 * 40 * 4, 255));
    auto* cursor = world.CreateObject("Cursor")->AddComponent<game::CustomCursor>();
    cursor->m_cursorTexture = engine::TextureLibrary::Get().Find("test.Arrow");
    EXPECT_EQ(engine::Cursor::image(), "");
    world.Frame(kDt);
    EXPECT_EQ(engine::Cursor::image(), "test.Arrow");
    EXPECT_EQ(engine::Cursor::hotSpot(), engine::Vec2(12, 20));
    EXPECT_EQ(engine::Cursor::mode(), engine::CursorMode::Auto);
    // The texture library is shared between tests, and teardown resets only the cursor that names
    // the texture.
    engine::TextureLibrary::Get().Clear();

    expectedError = "no m_cursorTexture";
    world.CreateObject("Blank")->AddComponent<game::CustomCursor>();
    world.Frame(kDt);
}

TEST_F(AmbientTest, F3ShowsAndHidesOneReadoutThatOutlivesTheScene) {
    game::FPSDisplay::Toggle(world);
    // The first Toggle makes the readout under this fixed name; later ones switch the same object
    // off and on, so the pointer stays good for the whole test.
    engine::Object* shown = world.Find(game::FPSDisplay::kToggledName);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->persistent());
    world.Frame(kDt);
    EXPECT_EQ(world.GetSubsystem<engine::UiSystem>().drawList().items.size(), 1u);
    game::FPSDisplay::Toggle(world);
    EXPECT_FALSE(shown->activeSelf());
    world.Frame(kDt);
    EXPECT_TRUE(world.GetSubsystem<engine::UiSystem>().drawList().items.empty());
    game::FPSDisplay::Toggle(world);
    EXPECT_TRUE(shown->activeSelf());
    // Counted while the readout is shown. The two toggles after it hide and show it again, so a
    // second readout would raise the count.
    std::size_t roots = world.rootCount();
    game::FPSDisplay::Toggle(world);
    game::FPSDisplay::Toggle(world);
    EXPECT_EQ(world.rootCount(), roots) << "still the one readout";
}

}  // namespace

namespace {

// The time is given in cycles, and only its fraction matters to the brightness.
struct PulseCase {
    game::PulseShape shape;
    float cycles, want;
};

// Low 0.2 to high 1, lit a quarter of each cycle when blinking.
TEST(GlowPulse, BrightnessSwingsBetweenLowAndHighEachCycle) {
    // Sine starts at low and peaks at half a cycle; a quarter cycle is midway, 0.2 + 0.8 / 2 =
    // 0.6. Whole cycles drop out, so 3.5 and -0.5 both match 0.5. Blink is high while the fraction
    // is below 0.25: 7.2 leaves 0.2 and is lit, 0.3 is not.
    const PulseCase cases[] = {{game::PulseShape::Sine, 0, 0.2f},     {game::PulseShape::Sine, 0.5f, 1},
                               {game::PulseShape::Sine, 0.25f, 0.6f}, {game::PulseShape::Sine, 3.5f, 1},
                               {game::PulseShape::Sine, -0.5f, 1},    {game::PulseShape::Blink, 0.1f, 1},
                               {game::PulseShape::Blink, 0.3f, 0.2f}, {game::PulseShape::Blink, 7.2f, 1}};
    for (const PulseCase& c : cases)
        EXPECT_NEAR(game::GlowPulse::Brightness(c.shape, c.cycles, 0.2f, 1, 0.25f), c.want, 1e-4f)
            << static_cast<int>(c.shape) << " at " << c.cycles;
}

// Seen from afar a ball's outline is its radius; closer, the cone round it takes the near plane.
TEST(Halo, OutlineScaleIsTheBallsOutlineOnItsNearSide) {
    // The scale is (d - r) / sqrt(d * d - r * r), where the cone from the eye that touches the
    // ball crosses the plane at its near side. For d = 10 and r = 2 that is 8 / sqrt(96), about
    // 0.82. On the surface or inside the ball it is 0, so no root of a negative number is taken.
    struct Case {
        float distance, radius, want;
    } cases[] = {
        {1e6f, 1, 1}, {2, 1, 1 / std::sqrt(3.0f)}, {10, 2, 8 / std::sqrt(96.0f)}, {1, 1, 0}, {0.5f, 1, 0}};
    for (const Case& c : cases)
        EXPECT_NEAR(game::Halo::OutlineScale(c.distance, c.radius), c.want, 1e-4f)
            << c.distance << " " << c.radius;
}

// The ring's triangles all face one way, none without area, and together cover the polygon
// between its inner and outer circles once (a glow from the centre covers the whole disc);
// brightness runs inner level, 1, 0 outwards.
TEST(Halo, ItsMeshCoversItsRingOnceWithNoEmptyTriangles) {
    struct Case {
        float inner, level;
        int segments;
        // A ring has two bands with two triangles a segment in each, so four. With an inner radius
        // of 0 the inner band shrinks to the centre point, and one of its two triangles would have
        // no area, so three remain.
        std::size_t triangles;
    } cases[] = {
        {0.85f, 0, 48, 4 * 48}, {0, 0.45f, 20, 3 * 20}, {0, 0.45f, 6, 3 * 6}, {0.3f, 0.2f, 3, 4 * 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inner << " " << c.segments);
        engine::Mesh mesh;
        const float peak = 1, outer = 1.7f;
        game::Halo::BuildMesh(c.inner, c.level, peak, outer, c.segments, mesh);
        const auto& t = mesh.GetTriangles(0);
        ASSERT_EQ(t.size(), 3 * c.triangles);
        float covered = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vec3 a = mesh.vertices[t[i]], b = mesh.vertices[t[i + 1]], d = mesh.vertices[t[i + 2]];
            // Clockwise seen from -z, the game's front faces.
            const float z = -engine::Cross(b - a, d - a).z;
            EXPECT_GT(z, 1e-4f) << "triangle " << i / 3 << " faces -z as the others and has area";
            // Half the cross product is the triangle's area. As each must be positive, a sum equal
            // to the ring's area leaves no room for overlaps or gaps that cancel out.
            covered += 0.5f * z;
        }
        const float n = static_cast<float>(c.segments);
        // The area of a regular polygon with n corners at radius r, not of a circle: with three
        // segments it is about 1.3 r * r against 3.14 r * r.
        auto polygon = [n](float r) { return 0.5f * n * r * r * std::sin(2 * engine::kPi / n); };
        EXPECT_NEAR(covered, polygon(outer) - polygon(c.inner), 1e-3f);
        // Three vertices a spoke, and one spoke more than there are segments because the last
        // closes the ring on the first: 48 segments need 147.
        ASSERT_EQ(mesh.vertices.size(), 3u * static_cast<std::size_t>(c.segments + 1));
        const float levels[3] = {c.level, 1, 0}, radii[3] = {c.inner, peak, outer};
        // Vertices are stored spoke by spoke as inner, peak, outer, so the remainder by 3 picks
        // the circle.
        for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
            EXPECT_NEAR(mesh.colours[v].r, levels[v % 3], 1e-6f);
            EXPECT_NEAR(engine::Magnitude(mesh.vertices[v]), radii[v % 3], 1e-5f);
        }
    }
}

// A planet's air: laid on the side nearest the camera, facing it, sized to the outline as the
// camera sees it, whichever way the planet under it spins.
TEST_F(AmbientTest, AHaloFacesTheCameraOnTheBodysNearSide) {
    engine::Object* eye = world.CreateObject("Camera");
    eye->AddComponent<engine::Camera>();
    engine::Object* planet = world.CreateObject("Planet");
    planet->SetPosition({0, 0, 500});
    planet->SetLocalScale({100, 100, 100});
    // The planet turns 40 degrees a second and would carry its child round, so the halo has to
    // place itself again as the planet moves under it.
    auto* spin = planet->AddComponent<game::SpinScript>();
    spin->y = 40;
    engine::Object* air = world.CreateObject("Air");
    air->SetParent(planet, false);
    auto* halo = air->AddComponent<game::Halo>();
    halo->material = std::make_shared<engine::Material>();
    halo->material->shader = engine::ShaderKind::AdditiveGlow;
    // In front, off to one side and behind the planet; the last would catch a halo that stays on
    // the side where it began.
    for (const Vec3& at : {Vec3{0, 0, 0}, Vec3{300, 200, 100}, Vec3{0, 0, 1000}}) {
        SCOPED_TRACE(testing::Message() << at.x << "," << at.y << "," << at.z);
        eye->SetPosition(at);
        Frames(20);
        const Vec3 toEye = engine::Normalized(at - planet->position());
        const float d = engine::Distance(at, planet->position());
        EXPECT_LT(engine::Distance(air->position(), planet->position() + toEye * 100.0f), 1e-2f);
        EXPECT_LT(engine::Distance(air->forward(), -toEye), 1e-4f) << "its front, -z, faces the camera";
        // From 500 away with radius 100 the outline scale is 400 / sqrt(240000), about 0.816, so
        // the halo's world scale is about 81.6.
        EXPECT_NEAR(air->lossyScale().x, 100 * game::Halo::OutlineScale(d, 100), 1e-2f);
    }
    // The test gave the object only a Halo, so its renderer and mesh filter come from that
    // component.
    auto* renderer = air->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->sharedMaterial() == halo->material);
    EXPECT_EQ(air->GetComponent<engine::MeshFilter>()->mesh->vertices.size(), 3u * 49u);
}

// Halos of one look share one mesh, so a row of pickups' halos can go in one draw; one of
// another look has its own.
TEST_F(AmbientTest, HalosOfOneLookShareTheirMesh) {
    auto halo = [&](int segments) {
        engine::Object* body = world.CreateObject("Pickup");
        engine::Object* air = world.CreateObject("Halo");
        air->SetParent(body, false);
        auto* h = air->AddComponent<game::Halo>();
        // Each halo gets a material of its own, so the shared mesh below depends on the shape
        // settings and not on the material.
        h->material = std::make_shared<engine::Material>();
        h->segments = segments;
        return air;
    };
    engine::Object* a = halo(20);
    engine::Object* b = halo(20);
    engine::Object* c = halo(12);
    Frames(2);
    auto mesh = [](engine::Object* o) { return o->GetComponent<engine::MeshFilter>()->mesh; };
    // Checked before comparing, or two missing meshes would count as one shared mesh.
    ASSERT_TRUE(mesh(a) && mesh(c));
    EXPECT_EQ(mesh(a), mesh(b));
    EXPECT_NE(mesh(a), mesh(c));
    EXPECT_EQ(mesh(c)->vertices.size(), 3u * 13u);
}

// Far off a halo is drawn with fewer segments; the fewest, a square a few pixels across, covers
// as much as the polygon it follows, with fewer triangles.
TEST_F(AmbientTest, AFarHalosFewestSegmentsCoverAsMuchAsTheLevelItFollows) {
    // Sums triangle areas in the mesh's own plane, taking absolute values so that the winding does
    // not matter.
    auto area = [](const engine::Mesh& m) {
        const auto& t = m.GetTriangles(0);
        float covered = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3)
            covered += 0.5f * std::abs(engine::Cross(m.vertices[t[i + 1]] - m.vertices[t[i]],
                                                     m.vertices[t[i + 2]] - m.vertices[t[i]])
                                           .z);
        return covered;
    };
    for (int segments : {20, 12, 48}) {
        SCOPED_TRACE(segments);
        engine::Object* body = world.CreateObject("Pickup");
        engine::Object* air = world.CreateObject("Halo");
        air->SetParent(body, false);
        auto* h = air->AddComponent<game::Halo>();
        h->material = std::make_shared<engine::Material>();
        // A glow from the centre has no hole, so the covered area is that of the whole outer
        // polygon.
        h->innerRadius = 0;
        h->segments = segments;
        Frames(2);
        const engine::Mesh& mesh = *air->GetComponent<engine::MeshFilter>()->mesh;
        ASSERT_FALSE(mesh.details.empty());
        const engine::Mesh::Detail& square = mesh.details.back();
        // Must hold before the next line, where size() - 2 on an unsigned size would wrap round
        // for a shorter list.
        ASSERT_GE(mesh.details.size(), 2u);
        const engine::Mesh::Detail& before = mesh.details[mesh.details.size() - 2];
        // Four segments and the closing spoke: five spokes of three vertices.
        EXPECT_EQ(square.mesh->vertices.size(), 3u * 5u);
        // Details run from finer to coarser, each for sizes below its own pixel limit, so the
        // limit has to fall as well.
        EXPECT_LT(square.belowPixels, before.belowPixels);
        EXPECT_LT(square.mesh->GetTriangles(0).size(), before.mesh->GetTriangles(0).size());
        // On the same radius a square covers less than a polygon with more sides, 2 r * r against
        // 3 r * r for twelve, so it has to reach further out to match. The tolerance is a
        // thousandth of the area.
        EXPECT_NEAR(area(*square.mesh), area(*before.mesh), 1e-3f * area(*before.mesh));
        world.Destroy(body);
    }
}

TEST_F(AmbientTest, AHaloOnABodyOfItsOwnIsAnAuthoringError) {
    expectedError = "must sit on a child of the body it rings";
    auto* halo = world.CreateObject("Air")->AddComponent<game::Halo>();
    // The material is set so that the missing parent is the only thing wrong.
    halo->material = std::make_shared<engine::Material>();
    Frames(2);
}

// A mine's lights blink on its own copy of the material: the library's, which every other model
// of it draws with, stays as it was.
TEST_F(AmbientTest, AMinesLightsBlinkOnTheirOwnMaterial) {
    game::art::RegisterGameMeshes();
    auto& materials = engine::MaterialLibrary::Get();
    engine::MaterialPtr library = materials.Find("Mine.Lights");
    ASSERT_TRUE(library);
    // Taken by value before any frame runs, so it still holds the starting colour if the library's
    // material is changed.
    const engine::Colour original = library->emissionColour;
    engine::Object* mine = world.CreateObject("Model");
    auto* renderer = mine->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterials({materials.Find("Mine.Shell"), materials.Find("Mine.Spikes"), library});
    auto* pulse = mine->AddComponent<game::GlowPulse>();
    // The lights are the third material in the list above, index 2.
    pulse->subMesh = 2;
    pulse->shape = game::PulseShape::Blink;
    pulse->low = 0.15f;
    pulse->high = 1.4f;
    pulse->period = 0.9f;
    pulse->duty = 0.3f;
    Frames(1);
    // Read after the first frame, by which time the pulse has put its own copy into the renderer's
    // slot.
    const engine::MaterialPtr own = renderer->sharedMaterials[2];
    EXPECT_NE(own, library);
    float dimmest = 1e9f, brightest = 0;
    // Two seconds against a period of 0.9 s is more than two full cycles, and the lit part lasts
    // 0.27 s, about 16 frames, so both levels are certain to be seen.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        dimmest = std::min(dimmest, own->emissionColour.r);
        brightest = std::max(brightest, own->emissionColour.r);
    }
    // Low and high multiply the material's original emission; they do not replace it.
    EXPECT_NEAR(dimmest, 0.15f * original.r, 1e-4f);
    EXPECT_NEAR(brightest, 1.4f * original.r, 1e-4f);
    EXPECT_EQ(library->emissionColour, original);
}

// Pointed at a material its renderer does not have, it says so instead of pulsing nothing.
TEST_F(AmbientTest, AGlowPulseWithoutItsMaterialIsAnAuthoringError) {
    // The message names both the object and the index asked for; the renderer here has no
    // materials, so index 1 is out of range.
    expectedError = "GlowPulse on 'Bare': no material 1";
    engine::Object* bare = world.CreateObject("Bare");
    bare->AddComponent<engine::MeshRenderer>();
    bare->AddComponent<game::GlowPulse>()->subMesh = 1;
    Frames(2);
}

}  // namespace
