// World positions inside a canvas follow the layout (a rect's pivot, in screen pixels) and
// moving an object moves its rect; particle systems inside a canvas are drawn by the interface.

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Render.h"

namespace {

using engine::Vec2;
using engine::Vec3;

void ExpectAt(const Vec3& p, Vec2 expected) {
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_EQ(p.z, 0);
}

class FollowLayoutTest : public test::UiTest {
protected:
    FollowLayoutTest() {
        canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
        canvas->referenceResolution = {640, 360};  // two pixels a unit on 1280x720
        world.Frame(kDt);
    }
    Vec2 Pivot(engine::Object* o) {
        auto* r = o->GetComponent<engine::UIRect>();
        engine::Rect s = r->ScreenRect();
        return s.min() + s.size() * r->pivot;
    }
};

TEST_F(FollowLayoutTest, ObjectsSitAtTheirPivotsInScreenPixels) {
    ExpectAt(canvasObject->position(), {640, 360});
    EXPECT_EQ(canvasObject->lossyScale(), Vec3(2, 2, 2));

    auto* panel = Element("Panel", {100, 50}, {200, 100});
    auto* label = Element("Label", {0, 0}, {40, 20}, panel);
    auto* lr = label->GetComponent<engine::UIRect>();
    lr->anchorMin = lr->anchorMax = {1, 1};
    lr->pivot = {1, 1};
    world.Frame(kDt);
    ExpectAt(panel->position(), {640 + 200, 360 + 100});
    ExpectAt(label->position(), Pivot(label));
    ExpectAt(label->position(), {840 + 200, 460 + 100});  // the panel's top-right corner

    // A new size for the screen moves them at the next frame.
    engine::Screen::SetSize(640, 360);
    world.Frame(kDt);
    ExpectAt(canvasObject->position(), {320, 180});
    ExpectAt(label->position(), {320 + 100 + 100, 180 + 50 + 50});
}

TEST_F(FollowLayoutTest, ARectIsPlacedWhenEnabledSoLaterComponentsSeeWhereItIs) {
    auto* o = world.CreateObject("Late", canvasObject);
    o->SetActive(false);
    auto* r = o->AddComponent<engine::UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {30, 40};
    o->SetActive(true);
    ExpectAt(o->position(), {60, 80});
}

TEST_F(FollowLayoutTest, MovingTheObjectMovesItsRectAndItsChildren) {
    auto* icon = Element("Icon", {0, 0}, {20, 20});
    auto* badge = Element("Badge", {10, 0}, {4, 4}, icon);
    world.Frame(kDt);
    icon->SetPosition({100, 200, 0});
    world.Frame(kDt);
    ExpectAt(icon->position(), {100, 200});
    ExpectAt(Vec3(Pivot(icon), 0), {100, 200});
    EXPECT_NEAR(icon->GetComponent<engine::UIRect>()->anchoredPosition.x, (100 - 640) / 2.0f, 1e-3f);
    ExpectAt(badge->position(), {120, 200});

    // The parent moving is not the child moving: the child keeps its place in the layout.
    icon->Translate({50, 0, 0});
    world.Frame(kDt);
    ExpectAt(badge->position(), {170, 200});
    EXPECT_EQ(badge->GetComponent<engine::UIRect>()->anchoredPosition, Vec2(10, 0));
}

TEST_F(FollowLayoutTest, ParticlesInsideACanvasAreDrawnByTheInterfaceOnly) {
    auto* holder = Element("Effect", {-100, 0}, {10, 10});
    auto* p = holder->AddComponent<engine::ParticleSystem>();
    p->shape = engine::ParticleShape::Point;
    p->startSpeed = 0;
    p->startSize = 3;
    p->startColour = {1, 0, 0, 1};
    p->rateOverTime = 100;
    auto* outside = world.CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
    outside->rateOverTime = 100;
    world.Frame(0.1f);

    const auto& scene = engine::RenderSystem::Of(world).drawList().particles;
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].system, outside);

    int dots = 0;
    for (const auto& item : ui().drawList().items)
        if (const auto* d = std::get_if<engine::UiParticlesItem>(&item.shape)) {
            EXPECT_EQ(item.source.get(), holder);
            EXPECT_EQ(d->texture, "SoftDot");
            for (const auto& dot : d->dots) {
                ++dots;
                // Local to an object in a canvas of two pixels a unit: size and place in pixels.
                EXPECT_NEAR(dot.centre.x, 640 - 200, 1e-3f);
                EXPECT_NEAR(dot.centre.y, 360, 1e-3f);
                EXPECT_NEAR(dot.size, 6, 1e-4f);
                EXPECT_EQ(dot.colour, (engine::Colour{1, 0, 0, 1}));
            }
        }
    EXPECT_EQ(dots, static_cast<int>(p->particleCount()));
    EXPECT_GT(dots, 0);
}

}  // namespace
