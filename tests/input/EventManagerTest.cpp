// The input hub polling a real world's keyboard: the three key groups, their order, and
// pressed/released holding for exactly one frame, also with time stopped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/input/EventManager.h"
#include "tests/input/EventJournal.h"

namespace {

using engine::Key;
using Events = std::vector<std::string>;
constexpr float kFrame = 1.0f / 60.0f;

class EventManagerTest : public testing::Test {
protected:
    // The hub goes through one frame before a test queues its first key. The journal is not
    // emptied here, so an event raised in this frame would show up in the test's first Take.
    void SetUp() override {
        world.CreateObject("Level Controller")->AddComponent<game::EventManager>();
        world.Frame(kFrame);
    }
    // Queues the transitions, runs one frame and returns what it raised.
    Events Frame(std::vector<std::pair<Key, bool>> keys = {}) {
        // Transitions are queued in the order given and all land in the one frame below, so a case
        // can list keys in an order that differs from that of the expected events.
        for (auto [k, down] : keys) world.input().QueueKey(k, down);
        world.Frame(kFrame);
        return journal.Take();
    }

    engine::World world;
    // Declared after the world, so it is destroyed first and has unsubscribed by the time the
    // world goes down.
    test::EventJournal journal;
};

struct SameFrame {
    const char* what;
    std::vector<std::pair<Key, bool>> before;  // applied a frame earlier (keys already held)
    std::vector<std::pair<Key, bool>> keys;
    Events expected;
};

// The expected order comes from the groups and not from the queue: Escape, Space, Left queued in
// that order still give onTapLeft, onJumpPress, onPausePress.
TEST_F(EventManagerTest, KeysOfOneFrameRaiseAtMostOneEventPerGroupInGroupOrder) {
    const std::vector<SameFrame> cases = {
        {"right alone", {}, {{Key::Right, true}}, {"onTapRight"}},
        {"left alone", {}, {{Key::Left, true}}, {"onTapLeft"}},
        {"right and left: right wins", {}, {{Key::Left, true}, {Key::Right, true}}, {"onTapRight"}},
        {"space and control down: jump wins",
         {},
         {{Key::LeftControl, true}, {Key::Space, true}},
         {"onJumpPress"}},
        {"space with control let go: jump wins",
         {{Key::LeftControl, true}},
         {{Key::LeftControl, false}, {Key::Space, true}},
         {"onJumpPress"}},
        {"control down", {}, {{Key::LeftControl, true}}, {"onBoostPress"}},
        {"control let go", {{Key::LeftControl, true}}, {{Key::LeftControl, false}}, {"onBoostRelease"}},
        {"right control does nothing", {}, {{Key::RightControl, true}}, {}},
        {"escape after the other groups",
         {},
         {{Key::Escape, true}, {Key::Space, true}, {Key::Left, true}},
         {"onTapLeft", "onJumpPress", "onPausePress"}},
        {"escape with control",
         {},
         {{Key::Escape, true}, {Key::LeftControl, true}},
         {"onBoostPress", "onPausePress"}},
        {"keys held from before raise nothing",
         {{Key::Right, true}, {Key::Space, true}, {Key::Escape, true}},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The events of this earlier frame are dropped on purpose. For the row that lets control
        // go, it takes up the onBoostPress, so the row itself sees just the onJumpPress that wins
        // over the release.
        if (!c.before.empty()) Frame(c.before);
        EXPECT_EQ(Frame(c.keys), c.expected);
        // Rows share one world, so held keys must not carry over. The extra frame takes up
        // whatever the release raises, such as the onBoostRelease after "control down", before the
        // next row is compared.
        world.input().ReleaseAll();
        Frame();
    }
}

TEST_F(EventManagerTest, HeldControlBoostsOnceAndReleasesOnceWhateverTheTimeScale) {
    // Each round ends with control up, so the second one, with time stopped, starts from the same
    // state as the first.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        world.SetTimeScale(scale);
        EXPECT_EQ(Frame({{Key::LeftControl, true}}), Events{"onBoostPress"});
        // Control was queued down once and stays down, so half a second of frames without a new
        // transition must stay silent.
        for (int i = 0; i < 30; ++i) EXPECT_EQ(Frame(), Events{});
        EXPECT_EQ(Frame({{Key::LeftControl, false}}), Events{"onBoostRelease"});
        EXPECT_EQ(Frame(), Events{});
    }
}

TEST_F(EventManagerTest, PauseKeyWorksWhileTimeIsStopped) {
    world.SetTimeScale(0);
    EXPECT_EQ(Frame({{Key::Escape, true}}), Events{"onPausePress"});
    // Escape going up in the same frame adds nothing, as the pause key acts on its press alone.
    EXPECT_EQ(Frame({{Key::Escape, false}, {Key::Right, true}}), Events{"onTapRight"});
}

TEST_F(EventManagerTest, ScriptedKeysReachTheEvents) {
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(
        "2 key down Right\n4 key down LeftControl\n9 key up LeftControl\n9 key down Escape\n", &error))
        << error;
    std::vector<Events> perFrame;
    // The script is applied before the frame runs, so a line marked 4 shows its event in
    // perFrame[4]. Twelve frames reach past the last line, at 9.
    for (long f = 0; f < 12; ++f) {
        ASSERT_TRUE(script.Apply(world, f, &error)) << error;
        world.Frame(kFrame);
        perFrame.push_back(journal.Take());
    }
    EXPECT_EQ(perFrame[2], Events{"onTapRight"});
    EXPECT_EQ(perFrame[4], Events{"onBoostPress"});
    // Both lines of frame 9 land together, and the boost group comes before pause.
    EXPECT_EQ(perFrame[9], (Events{"onBoostRelease", "onPausePress"}));
    // Right is not let go in the script, so the silent frame 3 also shows that a held key raises
    // once. Frames 5 to 8 show the same for control.
    for (long f : {0, 1, 3, 5, 6, 7, 8, 10, 11}) EXPECT_EQ(perFrame[f], Events{}) << "frame " << f;
}

TEST_F(EventManagerTest, ButtonHandlersRaiseTheirEventAtOnce) {
    auto* hub = world.FindComponent<game::EventManager>();
    using Handler = void (game::EventManager::*)();
    const std::vector<std::pair<Handler, std::string>> cases = {
        {&game::EventManager::RightButtonDown, "onTapRight"},
        {&game::EventManager::LeftButtonDown, "onTapLeft"},
        {&game::EventManager::JumpButtonDown, "onJumpPress"},
        {&game::EventManager::BoostButtonDown, "onBoostPress"},
        {&game::EventManager::BoostButtonUp, "onBoostRelease"},
        {&game::EventManager::PauseButtonDown, "onPausePress"},
    };
    // No frame runs between the call and the check: the handler raises before it returns.
    for (const auto& [handler, event] : cases) {
        (hub->*handler)();
        EXPECT_EQ(journal.Take(), Events{event});
    }
}

// A receiver that is a component, as the jet and the level controller are.
class Listener final : public engine::Component {
public:
    STARLANE_COMPONENT(Listener);
    int taps = 0;
    void Tap() { ++taps; }
};

// The events are static members, shared by every hub. The listener lives in the fixture's world,
// yet hears a tap raised by the hub of a second one, and the event still works after that second
// world is destroyed.
TEST_F(EventManagerTest, EventsOutliveTheWorldThatRaisedThem) {
    auto* listener = world.CreateObject("Jet")->AddComponent<Listener>();
    game::EventManager::onTapRight.Subscribe(listener, &Listener::Tap);
    {
        engine::World next;  // another scene, with its own hub
        next.CreateObject("Level Controller")->AddComponent<game::EventManager>();
        next.input().QueueKey(Key::Right, true);
        next.Frame(kFrame);
    }
    EXPECT_EQ(listener->taps, 1);
    // Takes the same object and method pair that was subscribed. The tap raised on the next line
    // therefore leaves the count at 1.
    game::EventManager::onTapRight.Unsubscribe(listener, &Listener::Tap);
    world.FindComponent<game::EventManager>()->RightButtonDown();
    EXPECT_EQ(listener->taps, 1);
    // The journal was not emptied in between, so it holds one tap from each hub.
    EXPECT_EQ(journal.Take(), (Events{"onTapRight", "onTapRight"}));
}

}  // namespace
