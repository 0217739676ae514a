/*
 * Checks calls scheduled by method name on a component: when they fire, how they repeat and what
 * ends them. The fixture gives each test a fresh world with one recorder; a test schedules calls,
 * steps the world in fixed frames and compares the recorder's counter or its journal entries with
 * the due times that have passed. The journal outlives a single test, so SetUp clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Recorder.h"

using namespace engine;
using test::Recorder;

namespace {
struct Fixture : ::testing::Test {
    World world;
    Recorder* r = nullptr;
    void SetUp() override {
        test::Journal().clear();
        r = world.CreateObject("T")->AddComponent<Recorder>();
    }
    // 1/128 s frames add up exactly, so the boundaries below are exact too.
    void Run(float seconds) {
        // Rounds to the nearest whole frame: 0.49 s is 62.72 frames and becomes 63, or 0.492 s,
        // still short of a call due at 0.5.
        int frames = static_cast<int>(seconds * 128 + 0.5f);
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 128);
    }
};
}  // namespace

TEST_F(Fixture, OnceAfterADelay) {
    r->Invoke("Tick", 0.5f);
    EXPECT_TRUE(r->IsInvoking("Tick"));
    Run(0.49f);
    EXPECT_EQ(r->counter, 0);
    Run(0.02f);
    EXPECT_EQ(r->counter, 1);
    EXPECT_FALSE(r->IsInvoking("Tick"));
    Run(2);
    EXPECT_EQ(r->counter, 1);
}

TEST_F(Fixture, RepeatingWithFirstDelayAndInterval) {
    r->InvokeRepeating("Tick", 1, 0.25f);
    Run(0.99f);
    EXPECT_EQ(r->counter, 0);
    // 127 frames have run and 129 more make 256, exactly 2.0 s, so the fifth call shows that one
    // due just as a frame ends still runs in it.
    Run(1.01f);  // at 1.0, 1.25, 1.5, 1.75, 2.0
    EXPECT_EQ(r->counter, 5);
}

TEST_F(Fixture, CancelByNameLeavesTheOthers) {
    r->InvokeRepeating("Tick", 0.1f, 0.1f);
    r->InvokeRepeating("Note", 0.1f, 0.1f);
    r->CancelInvoke("Tick");
    EXPECT_FALSE(r->IsInvoking("Tick"));
    EXPECT_TRUE(r->IsInvoking("Note"));
    EXPECT_TRUE(r->IsInvoking());
    Run(1);
    EXPECT_EQ(r->counter, 0);
    r->CancelInvoke();
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(Fixture, DisablingCancelsEverything) {
    r->InvokeRepeating("Tick", 0.1f, 0.1f);
    r->Invoke("Note", 0.5f);
    Run(0.35f);
    // 45 frames are 0.352 s: calls at 0.1, 0.2 and 0.3, with Note still pending for 0.5.
    EXPECT_EQ(r->counter, 3);
    r->SetEnabled(false);
    EXPECT_FALSE(r->IsInvoking());
    // Enabling again does not bring the cancelled calls back.
    r->SetEnabled(true);
    Run(1);
    EXPECT_EQ(r->counter, 3);
    r->InvokeRepeating("Tick", 0.1f, 0.1f);
    r->object().SetActive(false);  // deactivating the object disables it too
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(Fixture, RunOnGameTime) {
    struct Case {
        float scale;
        float realSeconds;
        int ticks;
    } cases[] = {{1, 1.05f, 10}, {0, 5.0f, 0}, {0.4f, 1.05f, 4}, {0.4f, 2.55f, 10}};
    // 1.05 s runs 134 frames, or 1.047 s: ten calls at scale 1, but at 0.4 only 0.419 s of game
    // time and four calls.
    for (auto c : cases) {
        r->counter = 0;
        r->CancelInvoke();
        world.SetTimeScale(c.scale);
        r->InvokeRepeating("Tick", 0.1f, 0.1f);
        Run(c.realSeconds);
        EXPECT_EQ(r->counter, c.ticks) << "scale " << c.scale << " for " << c.realSeconds << " s";
    }
}

TEST_F(Fixture, AnUndeclaredMethodIsAnErrorNotACrash) {
    LogCapture log;
    r->Invoke("NoSuchMethod", 0.1f);
    // The error comes from Invoke itself, before a frame has run.
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_FALSE(r->IsInvoking());
}

namespace {
// Destroys its victim's object at once from a timed call, inside the timed stage.
class Killer : public Component {
public:
    STARLANE_COMPONENT(Killer);
    Object* victim = nullptr;
    static void Describe(ComponentType<Killer>& t) { t.timed("Kill", &Killer::Kill); }
    void Kill() { object().world()->DestroyImmediate(victim); }
};

int Count(const std::string& entry) {
    return static_cast<int>(std::count(test::Journal().begin(), test::Journal().end(), entry));
}
}  // namespace

TEST_F(Fixture, DestroyedTargetsAreNeverCalledAgain) {
    auto* other = world.CreateObject("U")->AddComponent<Recorder>();
    r->label = "t";
    other->label = "u";
    r->InvokeRepeating("Tick", 0.25f, 0.25f);
    other->InvokeRepeating("Tick", 0.25f, 0.25f);
    Run(0.5f);
    world.Destroy(&r->object());
    Run(1);
    EXPECT_EQ(Count("t.Tick"), 2);
    // Two by 0.5 s, then four in the second that follows.
    EXPECT_EQ(Count("u.Tick"), 6);  // the other one's calls go on
}

TEST_F(Fixture, ACallWhoseTargetGoesEarlierInTheSameStageIsSkipped) {
    r->label = "t";
    auto* killer = world.CreateObject("K")->AddComponent<Killer>();
    killer->victim = &r->object();
    killer->Invoke("Kill", 0.5f);  // scheduled first, so it runs first when both are due
    r->Invoke("Tick", 0.5f);
    r->InvokeRepeating("Note", 0.5f, 0.25f);
    Run(2);
    EXPECT_EQ(world.FindPath("T"), nullptr);
    EXPECT_EQ(Count("t.Tick"), 0);
    EXPECT_EQ(Count("t.Note"), 0);
}
