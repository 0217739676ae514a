/*
 * Checks how the animation component moves objects as the world advances frame by frame: blending
 * between clips, stopping at the end, following the time scale and refusing unknown clips. Most
 * tests share a jet with a looping and a one-shot clip built in code; the last one loads its clip
 * from a template. Positions are worked out from the frame count, so changing the frame time or
 * the keys changes the expected values.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/core/Engine.h"
#include "engine/render/Render.h"

using namespace engine;

namespace {
// An eighth of a second is exact in binary, so summed frame times carry no rounding error and
// positions can be compared with ==.
constexpr float kDt = 0.125f;

AnimationClipPtr Clip(const char* name, WrapMode mode, std::vector<Keyframe<Vec3>> position,
                      std::vector<Keyframe<Quat>> rotation = {}) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->wrapMode = mode;
    c->tracks.push_back({"", std::move(position), std::move(rotation), {}});
    // Length comes from the position keys alone; a clip built here with just rotation keys gets no
    // length from them.
    for (auto& k : c->tracks[0].position) c->length = std::max(c->length, k.time);
    return c;
}

// A quaternion and its negation are the same rotation, hence the absolute value of the dot
// product.
bool Near(const Quat& a, const Quat& b) { return std::abs(std::abs(glm::dot(a, b)) - 1) < 1e-6f; }

struct Player : ::testing::Test {
    World world;
    Object* jet = world.CreateObject("Jet");
    Animation* anim = jet->AddComponent<Animation>();
    // Moves 10 units a second along x, so a position reads directly as time: x = 5 is half a
    // second.
    AnimationClipPtr slide = Clip("slide", WrapMode::Loop, {{0, {0, 0, 0}}, {1, {10, 0, 0}}});
    AnimationClipPtr jump = Clip("jump", WrapMode::Once, {{0, {0, 5, 0}}, {2, {0, 5, 10}}},
                                 {{0, Euler(0, 0, 0)}, {2, Euler(40, 0, 0)}});
    void SetUp() override {
        anim->AddClip(slide);
        anim->AddClip(jump);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(kDt);
    }
};
}  // namespace

TEST_F(Player, CrossFadeBlendsOverTheFadeAndEndsExactlyOnTheClip) {
    anim->Play("slide");
    Run(4);
    EXPECT_EQ(jet->localPosition(), (Vec3{5, 0, 0}));
    ASSERT_TRUE(anim->CrossFade("jump", 0.25f));
    // One frame is 0.125 s of the 0.25 s fade. Slide supplies the x and jump the y, so both being
    // above 0.5 shows a real mixture.
    Run(1);  // halfway: both clips show
    Vec3 mid = jet->localPosition();
    EXPECT_GT(mid.x, 0.5f);
    EXPECT_GT(mid.y, 0.5f);
    EXPECT_LT(mid.y, 5);
    EXPECT_TRUE(anim->IsPlaying("slide"));
    Run(1);  // the fade is over
    EXPECT_FALSE(anim->IsPlaying("slide"));
    EXPECT_TRUE(anim->IsPlaying("jump"));
    float t = anim->FindState("jump")->time;
    // Jump's clock starts with the fade, not after it: two frames give 0.25 s, where its z is
    // 1.25.
    EXPECT_EQ(t, 0.25f);
    EXPECT_EQ(jet->localPosition(), AnimationClip::Sample(jump->tracks[0].position, t));
    EXPECT_TRUE(Near(jet->localRotation(), AnimationClip::Sample(jump->tracks[0].rotation, t)));
}

TEST_F(Player, CrossFadeWithTheDefaultBlendTimeStartsFromTheCurrentPose) {
    // A pose that no clip set. After one of the four fade frames z must still be above 50,
    // although jump's own z is below 1 there.
    jet->SetLocalPosition({0, 0, 100});
    anim->blendTime = 0.5f;
    anim->CrossFade("jump");
    Run(1);
    EXPECT_GT(jet->localPosition().z, 50);  // mostly the pose it had
    Run(3);
    EXPECT_EQ(jet->localPosition(), AnimationClip::Sample(jump->tracks[0].position, 0.5f));
}

TEST_F(Player, AOnceClipStopsAtItsEndHoldingTheLastKeyAndStopHoldsThePose) {
    anim->Play("jump");
    // 15 frames are 1.875 s, just short of the 2 s length; the sixteenth reaches the end exactly.
    Run(15);
    EXPECT_TRUE(anim->isPlaying());
    Run(1);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(jet->localPosition(), (Vec3{0, 5, 10}));

    anim->Play("slide");
    Run(2);
    anim->Stop();
    Vec3 held = jet->localPosition();
    // Stop freezes the pose where it was, neither rewinding it nor letting it advance.
    Run(4);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(jet->localPosition(), held);
}

TEST_F(Player, RunsOnGameTime) {
    anim->Play("slide");
    Run(2);
    world.SetTimeScale(0);
    // At scale 0 these ten frames add nothing, so x stays at the 2.5 reached in 0.25 s.
    Run(10);
    EXPECT_EQ(jet->localPosition(), (Vec3{2.5f, 0, 0}));
    world.SetTimeScale(0.5f);
    // Two frames at half speed are 0.125 s of game time, adding 1.25 to x.
    Run(2);
    EXPECT_EQ(jet->localPosition(), (Vec3{3.75f, 0, 0}));
}

TEST_F(Player, UnknownClipsAreRefused) {
    EXPECT_FALSE(anim->Play("roll"));
    EXPECT_FALSE(anim->CrossFade("roll"));
    EXPECT_FALSE(anim->isPlaying());
}

TEST(AnimationFile, ClipsDeclaredInATemplateAnimateAChild) {
    test::ContentFolder content;
    RegisterRenderComponents();
    // Keys are a time followed by three values; for rotation these are angles in degrees. The
    // track's path names the child to move, so the jet itself is not the target.
    content.Template("Jet", R"({"name": "Jet",
      "components": [{"type": "Animation", "playAutomatically": false, "blendTime": 0.25,
        "clips": [{"name": "shiftLeft", "tracks": [{"path": "Model",
                   "rotation": [[0, 0, 0, 0], [0.5, 0, 0, 30]], "position": [[0, 0, 0, 0], [0.5, -1, 0, 0]]}]}]}],
      "children": [{"name": "Model"}]})");
    World world;
    Object* jet = world.Instantiate(TemplateRef{"Jet"}, Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    auto* anim = jet->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->isPlaying());
    ASSERT_TRUE(anim->CrossFade("shiftLeft"));
    // Four frames reach the last key at 0.5 s, past the 0.25 s blend, so the child shows the pure
    // end pose and the clip has stopped.
    for (int i = 0; i < 4; ++i) world.Frame(kDt);
    Object* model = jet->FindChild("Model");
    EXPECT_EQ(model->localPosition(), (Vec3{-1, 0, 0}));
    EXPECT_TRUE(Near(model->localRotation(), Euler(0, 0, 30)));
    EXPECT_FALSE(anim->isPlaying());
}
