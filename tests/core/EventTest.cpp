/*
 * Pins down how an event keeps and calls its subscribers. The listeners write to a shared log or
 * add to a total, and each test compares that with the expected calls after a raise. Between them
 * the tests cover call order, changes made in the middle of a raise, which of several equal
 * subscriptions is removed, and a subscriber destroyed while still subscribed.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Needed only by the two methods that change the subscriptions from inside a raise; the other
    // tests leave it null.
    Event<>* event = nullptr;
    void A() { log->push_back(name + ".A"); }
    void B() { log->push_back(name + ".B"); }
    void AddDuringRaise() {
        log->push_back(name + ".add");
        event->Subscribe(this, &Listener::A);
    }
    void RemoveDuringRaise() {
        log->push_back(name + ".remove");
        event->Unsubscribe(this, &Listener::B);
    }
};
}  // namespace

TEST(Event, RaiseCallsSubscribersInOrderAndNothingWhenEmpty) {
    std::vector<std::string> log;
    Event<> e;
    e.Raise();
    Listener x{&log, "x"}, y{&log, "y"};
    e.Subscribe(&x, &Listener::A);
    e.Subscribe(&y, &Listener::B);
    e.Subscribe(&x, &Listener::B);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.B", "x.B"}));
}

// The first raise calls what was subscribed when it began: x.A, added during it, stays silent,
// while y.B still runs although y has just removed it. With the two changers unsubscribed, x.A is
// all that is left.
TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    std::vector<std::string> log;
    Event<> e;
    Listener x{&log, "x", &e}, y{&log, "y", &e};
    e.Subscribe(&x, &Listener::AddDuringRaise);
    e.Subscribe(&y, &Listener::RemoveDuringRaise);
    e.Subscribe(&y, &Listener::B);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x.add", "y.remove", "y.B"}));
    log.clear();
    e.Unsubscribe(&x, &Listener::AddDuringRaise);
    e.Unsubscribe(&y, &Listener::RemoveDuringRaise);
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x.A"}));
}

TEST(Event, UnsubscribeRemovesTheMostRecentEqualSubscription) {
    std::vector<std::string> log;
    Event<> e;
    Listener x{&log, "x"}, y{&log, "y"};
    e.Subscribe(&x, &Listener::A);  // 1
    e.Subscribe(&y, &Listener::A);
    e.Subscribe(&x, &Listener::A);  // 2
    e.Subscribe(&x, &Listener::B);
    e.Unsubscribe(&x, &Listener::A);  // removes 2
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x.A", "y.A", "x.B"}));
    log.clear();
    e.Unsubscribe(&y, &Listener::B);  // absent: nothing
    e.Unsubscribe(&x, &Listener::A);
    e.Unsubscribe(&x, &Listener::A);  // absent now
    e.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"y.A", "x.B"}));
}

TEST(Event, NamedCallablesAndArguments) {
    Event<int> e;
    int total = 0;
    int owner = 0;
    e.Subscribe(&owner, "add", [&](int v) { total += v; });
    e.Subscribe(&owner, "add", [&](int v) { total += 10 * v; });
    // Both callables share an owner and a name, and both run: 2 + 10 * 2 = 22. Removing the later
    // one leaves the plain add, so raising 1 gives 23; removing the earlier would have given 32.
    e.Raise(2);
    EXPECT_EQ(total, 22);
    e.Unsubscribe(&owner, "add");  // the most recent one
    e.Raise(1);
    EXPECT_EQ(total, 23);
}

namespace {
class Counter : public Component {
public:
    STARLANE_COMPONENT(Counter);
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

TEST(Event, ADestroyedComponentIsSkipped) {
    World world;
    Event<> e;
    Object* o = world.CreateObject("C");
    auto* c = o->AddComponent<Counter>();
    e.Subscribe(c, &Counter::Hit);
    e.Raise();
    EXPECT_EQ(c->hits, 1);
    world.DestroyImmediate(o);
    e.Raise();  // must not touch freed memory
    // The dead subscriber is passed over, but its entry still counts.
    EXPECT_EQ(e.count(), 1u);
}
