/*
 * Drives engine worlds frame by frame with small components and checks what a frame promises: the
 * order of callbacks, fixed steps and timed work that follow game time, errors that stay inside
 * one callback, and which world is current. Recorder and Starter write short strings to one shared
 * journal, which a test empties before it acts and compares after each frame. Other components
 * leave their evidence in a position, a list of wake times or the captured log. Frame times are
 * passed in by hand, so the expected counts can be worked out exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "Recorder.h"

using namespace engine;
using test::Journal;
using test::Recorder;

namespace {

// Moves by scaled frame time, so its z shows how much game time its updates have seen: at speed
// 10, one frame of 0.1 gives z = 1.
class Mover : public Component {
public:
    STARLANE_COMPONENT(Mover);
    float speed = 10;
    static void Describe(ComponentType<Mover>& t) { t.field("speed", &Mover::speed); }

protected:
    void OnUpdate() override { object().Translate(vec3::forward * speed * Time::deltaTime()); }
};

// Adds one entry to wakes each time a wait ends, so the list's size tells how often the routine
// was resumed.
class Waiter : public Component {
public:
    STARLANE_COMPONENT(Waiter);
    std::vector<double> wakes;
    Routine Run(float interval, int times) {
        for (int i = 0; i < times; ++i) {
            co_await WaitSeconds{interval};
            wakes.push_back(Time::time());
        }
    }
};

// StartRoutine runs Step at once up to its first co_await, so the first "s.Routine" is logged
// inside OnStarted; the second comes when the routine is resumed a frame later.
class Starter : public Component {
public:
    STARLANE_COMPONENT(Starter);
    Routine Step() {
        Journal().push_back("s.Routine");
        co_await NextFrame{};
        Journal().push_back("s.Routine");
    }

protected:
    void OnStarted() override {
        StartRoutine(Step());
        Invoke("Call", 0);
    }
    void Call() { Journal().push_back("s.Timed"); }

public:
    // Invoke finds the method by this name, so the string here must match the one passed in
    // OnStarted.
    static void Describe(ComponentType<Starter>& t) { t.timed("Call", &Starter::Call); }
};

class Spawner : public Component {
public:
    STARLANE_COMPONENT(Spawner);
    Recorder* made = nullptr;

protected:
    // The null check limits it to one child, though the update runs each frame.
    void OnUpdate() override {
        if (!made) made = object().world()->CreateObject("Child")->AddComponent<Recorder>();
    }
};

class Faulty : public Component {
public:
    STARLANE_COMPONENT(Faulty);

protected:
    void OnUpdate() override { throw AuthoringError("index 7 outside 3 stations"); }
};

// Notes the current world, then runs another world's frame from inside its own update.
class Peek : public Component {
public:
    STARLANE_COMPONENT(Peek);
    // Both pointers are borrowed and have to be set before the first frame, because OnUpdate uses
    // them unchecked.
    std::vector<World*>* seen = nullptr;
    World* other = nullptr;

protected:
    void OnUpdate() override {
        seen->push_back(World::Current());
        other->Frame(0.1f);
        seen->push_back(World::Current());
    }
};

// Returns the journal and leaves it empty, so each expectation sees just what was logged since the
// last call.
std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

}  // namespace

TEST(FrameLoop, CallbacksRunInTheDocumentedOrder) {
    Journal().clear();
    World world;
    // The fixed step equals the frame time used below, which gives exactly one FixedUpdate per
    // frame.
    world.SetFixedDeltaTime(0.02f);
    Object* o = world.CreateObject("A");
    o->AddComponent<Recorder>()->label = "a";  // label set after OnCreated/OnEnabled: they log as "r"
    o->AddComponent<Starter>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Created", "r.Enabled"}));

    world.Frame(0.02f);
    // A delayed call of 0 seconds does not run inside OnStarted but later in the same frame,
    // between Update and LateUpdate. The next frame resumes the waiting routine in that same gap.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Started", "s.Routine", "a.FixedUpdate", "a.Update",
                                                "s.Timed", "a.LateUpdate", "a.GUI"}));
    world.Frame(0.02f);
    EXPECT_EQ(Take(),
              (std::vector<std::string>{"a.FixedUpdate", "a.Update", "s.Routine", "a.LateUpdate", "a.GUI"}));

    // Destroy is deferred: the object still gets a full frame of callbacks, and Disabled and
    // Destroyed follow at its end.
    world.Destroy(o);
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.GUI",
                                                "a.Disabled", "a.Destroyed"}));
}

TEST(FrameLoop, FixedStepsFollowGameTime) {
    Journal().clear();
    World world;
    world.SetFixedDeltaTime(0.02f);
    world.CreateObject("A")->AddComponent<Recorder>();
    auto fixedSteps = [] {
        int n = 0;
        for (auto& s : Take()) n += s == "r.FixedUpdate";
        return n;
    };
    // Ten frames of 0.01 make 0.1 s of game time, which is 5 steps of 0.02; at time scale 2 the
    // same frames make 0.2 s and 10 steps.
    for (int i = 0; i < 10; ++i) world.Frame(0.01f);
    EXPECT_EQ(fixedSteps(), 5);
    world.SetTimeScale(0);
    for (int i = 0; i < 10; ++i) world.Frame(0.01f);
    EXPECT_EQ(fixedSteps(), 0);
    world.SetTimeScale(2);
    for (int i = 0; i < 10; ++i) world.Frame(0.01f);
    EXPECT_EQ(fixedSteps(), 10);
}

TEST(FrameLoop, TimeScaleZeroFreezesFrameTimeDrivenWork) {
    World world;
    Object* o = world.CreateObject("Jet");
    o->AddComponent<Mover>();
    auto* w = o->AddComponent<Waiter>();
    // Started outside a frame at time 0, so the waits are due near 0.5, 1.0, 1.5 and 2.0. Thirty
    // frames of 1/60 s reach the first, and the sixty after the freeze reach two more.
    w->StartRoutine(w->Run(0.5f, 4));
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    float z = o->position().z;
    EXPECT_NEAR(z, 5.0f, 1e-3);
    EXPECT_EQ(w->wakes.size(), 1u);

    world.SetTimeScale(0);
    for (int i = 0; i < 600; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(o->position().z, z);
    EXPECT_EQ(w->wakes.size(), 1u);
    // Unscaled time keeps running through the freeze: 0.5 s before it and 10 s during it.
    EXPECT_EQ(world.time().unscaledTime > 10.0, true);

    world.SetTimeScale(1);
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(w->wakes.size(), 3u);
}

TEST(FrameLoop, RoutinesStopWhenTheirObjectIsDeactivatedOrDestroyed) {
    World world;
    Object* a = world.CreateObject("A");
    Object* b = world.CreateObject("B");
    auto* wa = a->AddComponent<Waiter>();
    auto* wb = b->AddComponent<Waiter>();
    wa->StartRoutine(wa->Run(0.1f, 100));
    wb->StartRoutine(wb->Run(0.1f, 100));
    // Six frames of 0.05 make 0.3 s, enough for three waits of 0.1.
    for (int i = 0; i < 6; ++i) world.Frame(0.05f);
    EXPECT_EQ(wa->wakes.size(), 3u);
    a->SetActive(false);
    // From here on wb is not read, since the component goes with its object.
    world.Destroy(b);
    for (int i = 0; i < 20; ++i) world.Frame(0.05f);
    EXPECT_EQ(wa->wakes.size(), 3u);  // not resumed after reactivation either
    a->SetActive(true);
    for (int i = 0; i < 20; ++i) world.Frame(0.05f);
    EXPECT_EQ(wa->wakes.size(), 3u);
}

TEST(FrameLoop, ObjectsMadeDuringAFrameStartNextFrame) {
    Journal().clear();
    World world;
    auto* s = world.CreateObject("S")->AddComponent<Spawner>();
    world.Frame(0.02f);
    // Created and Enabled run inside AddComponent, in the middle of the spawner's update, while
    // Started waits for the next frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Created", "r.Enabled"}));
    ASSERT_NE(s->made, nullptr);
    world.Frame(0.02f);
    auto j = Take();
    ASSERT_GE(j.size(), 2u);
    EXPECT_EQ(j[0], "r.Started");
}

TEST(FrameLoop, ACallbackThatThrowsIsAbandonedAndLogged) {
    LogCapture log;
    World world;
    world.CreateObject("F")->AddComponent<Faulty>();
    auto* mover = world.CreateObject("M")->AddComponent<Mover>();
    world.Frame(0.1f);
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_NE(log.lines()[0].text.find("index 7 outside 3 stations"), std::string::npos);
    EXPECT_NEAR(mover->object().position().z, 1.0f, 1e-5);  // the frame went on
}

namespace {
// Uses its designer references each frame, one way per mode.
class Referrer : public Component {
public:
    STARLANE_COMPONENT(Referrer);
    // The test picks the mode and leaves both references below empty, so each branch meets an
    // unset one.
    enum class Use { Need, Arrow, Template } use = Use::Need;
    Ref<Mover> mover;
    TemplateRef effect;

protected:
    void OnUpdate() override {
        switch (use) {
            case Use::Need:
                // Checks the whole list before failing, so one message names both missing
                // references.
                NeedReferences({{mover, "mover"}, {effect, "effect"}});
                break;
            case Use::Arrow:
                mover->speed = 1;
                break;
            case Use::Template:
                world().Instantiate(effect);
                break;
        }
    }
};
}  // namespace

// An empty designer reference aborts the callback that meets it, logged, and nothing else:
// no crash, the frame and the run go on.
TEST(FrameLoop, AnEmptyReferenceAbortsOnlyTheCallbackThatMeetsIt) {
    struct Case {
        Referrer::Use use;
        const char* says;
    } cases[] = {
        {Referrer::Use::Need,
         "Update abandoned in Referrer on 'R': Referrer on 'R': designer references 'mover', "
         "'effect' are not set"},
        {Referrer::Use::Arrow, "a reference that is not set, or whose target is gone, was used"},
        {Referrer::Use::Template, "no template set"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        World world;
        world.CreateObject("R")->AddComponent<Referrer>()->use = c.use;
        auto* mover = world.CreateObject("M")->AddComponent<Mover>();
        world.Frame(0.1f);
        world.Frame(0.1f);
        // Two frames give two errors: the failing component is not switched off and its update is
        // tried again. The mover meanwhile covers 10 * 0.1 * 2 = 2.
        ASSERT_EQ(log.ErrorCount(), 2) << testing::PrintToString(log.texts());
        EXPECT_NE(log.lines()[0].text.find(c.says), std::string::npos) << log.lines()[0].text;
        EXPECT_FALSE(world.quitRequested());
        EXPECT_NEAR(mover->object().position().z, 2.0f, 1e-5);
    }
}

TEST(FrameLoop, HeadlessRunsAreReproducible) {
    auto run = [] {
        World world;
        Object* o = world.CreateObject("Jet");
        o->AddComponent<Mover>()->speed = 37.3f;
        for (int i = 0; i < 1000; ++i) {
            world.SetTimeScale(i % 100 < 50 ? 1.0f : 0.4f);
            world.Frame(1.0f / 60);
        }
        return o->position().z;
    };
    float a = run(), b = run();
    // Compares the bits of the two results, with no tolerance for rounding differences.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

// Worlds made and destroyed in any order: the current world is always a live one (the sanitizer
// build catches a read of a freed one), the one run last while it lives.
TEST(FrameLoop, TheCurrentWorldIsAlwaysALiveOne) {
    // All six orders in which three worlds can be destroyed.
    const std::vector<std::vector<int>> orders = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2},
                                                  {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        std::vector<std::unique_ptr<World>> worlds;
        for (int i = 0; i < 3; ++i) worlds.push_back(std::make_unique<World>());
        // Making a world makes it current, so the last one made is current until another runs a
        // frame.
        EXPECT_EQ(World::Current(), worlds[2].get());
        worlds[0]->Frame(0.25f);
        EXPECT_EQ(World::Current(), worlds[0].get());
        // Least recently used first: 1 and 2 in order of creation, then 0, which has just run. The
        // expected world is the last one remaining, so destroying 0 first makes 2 current.
        std::vector<int> byLastUse = {1, 2, 0};
        for (int gone : order) {
            worlds[static_cast<std::size_t>(gone)].reset();
            std::erase(byLastUse, gone);
            World* expected =
                byLastUse.empty() ? nullptr : worlds[static_cast<std::size_t>(byLastUse.back())].get();
            ASSERT_EQ(World::Current(), expected) << "after destroying world " << gone;
            if (expected) {
                // Time reads from the current world: 0.25 for the one that ran a frame, 0 for the
                // others. 0.25 is exact in binary, so equality holds.
                EXPECT_EQ(Time::time(), expected == worlds[0].get() ? 0.25f : 0.0f);
            }
        }
        EXPECT_EQ(World::Current(), nullptr);
        // With no world left, Time gives zero and keeps nothing from the world that ran.
        EXPECT_EQ(Time::frameCount(), 0);
    }
}

TEST(FrameLoop, AWorldRunningCallbacksIsCurrentInsideThemOnly) {
    World outer;
    World inner;
    std::vector<World*> seen;
    Object* o = outer.CreateObject("O");
    auto* p = o->AddComponent<Peek>();
    p->seen = &seen;
    p->other = &inner;
    outer.Frame(0.1f);
    // The second entry shows that the nested frame of inner hands the current world back to outer
    // when it ends.
    EXPECT_EQ(seen, (std::vector<World*>{&outer, &outer}));
    EXPECT_EQ(World::Current(), &outer);  // ran last
}

// A component waiting switched off starts in the frame after it is switched on, however that
// happens and however many quiet frames went before.
TEST(FrameLoop, ComponentsSwitchedOnLaterStartInTheNextFrame) {
    Journal().clear();
    World world;
    Object* parked = world.CreateObject("Parked");
    parked->SetActive(false);
    Object* dark = world.CreateObject("Dark");
    dark->SetActive(false);
    Object* lit = world.CreateObject("Lit");
    auto add = [](Object* o, const char* label) {
        auto* r = o->AddComponent<Recorder>();
        // AddComponent has already logged Created and Enabled under the default label, but Started
        // comes later and carries this one.
        r->label = label;
        return r;
    };
    Recorder* off = add(lit, "off");
    off->SetEnabled(false);
    add(parked, "parked");
    add(world.CreateObject("Under", dark), "under");
    add(world.CreateObject("Moved", dark), "moved");
    struct Case {
        const char* label;
        std::function<void()> switchOn;
    };
    // The cases share one world and run in this order. "moved" has to come before "under", because
    // switching Dark on would also start Moved while it is still a child there.
    const std::vector<Case> cases = {
        {"off", [&] { off->SetEnabled(true); }},
        {"parked", [&] { parked->SetActive(true); }},
        {"moved", [&] { world.FindPath("Dark/Moved")->SetParent(lit); }},
        {"under", [&] { dark->SetActive(true); }},
        {"added", [&] { add(lit, "added"); }},
    };
    for (int i = 0; i < 5; ++i) world.Frame(0.02f);
    for (const Case& c : cases) {
        Journal().clear();
        c.switchOn();
        world.Frame(0.02f);
        const std::string started = std::string(c.label) + ".Started";
        EXPECT_NE(std::find(Journal().begin(), Journal().end(), started), Journal().end()) << c.label;
        for (int i = 0; i < 3; ++i) world.Frame(0.02f);
        // Still one entry after three more frames, so a component that has started is not started
        // again.
        EXPECT_EQ(std::count(Journal().begin(), Journal().end(), started), 1) << c.label;
    }
}
