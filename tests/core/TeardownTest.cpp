// How a scene goes away: when the world ends and when another scene replaces it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentDir.h"
#include "Recorder.h"

using namespace engine;
using test::Journal;

namespace {

// Notes its last callbacks and the moment it is freed.
class Mortal : public Component {
public:
    STARLANE_COMPONENT(Mortal);
    std::string label;
    ~Mortal() override { Log("Freed"); }

protected:
    void OnDisabled() override { Log("Disabled"); }
    void OnDestroyed() override { Log("Destroyed"); }

private:
    void Log(const std::string& what) {
        if (!label.empty()) Journal().push_back(label + "." + what);
    }
};

class Plain : public Component {
public:
    STARLANE_COMPONENT(Plain);
};

// Notes how many roots the world holds as it goes.
class RootCounter : public Component {
public:
    STARLANE_COMPONENT(RootCounter);

protected:
    void OnDestroyed() override { Journal().push_back("roots " + std::to_string(world().rootCount())); }
};

void Add(Object* o, const std::string& label) { o->AddComponent<Mortal>()->label = label; }

// Roots A (two components, a child with one) and B, and the persistent P.
void Populate(World& world) {
    Object* a = world.CreateObject("A");
    Add(a, "a");
    Add(a, "a2");
    Add(world.CreateObject("A1", a), "a1");
    Add(world.CreateObject("B"), "b");
    Object* p = world.CreateObject("P");
    Add(p, "p");
    world.MarkPersistent(p);
}

std::vector<std::string> Take() { return std::exchange(Journal(), {}); }

}  // namespace

// Each root in turn: its whole subtree disabled, then destroyed; the objects freed after every
// root has had its callbacks, in the order of the roots (an object's children before its own
// components).
TEST(Teardown, TheWorldEndsRootByRootDisablingBeforeDestroying) {
    Journal().clear();
    {
        World world;
        Populate(world);
        world.Frame(0.02f);
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Disabled", "a2.Disabled", "a1.Disabled", "a.Destroyed",
                                                "a2.Destroyed", "a1.Destroyed", "b.Disabled", "b.Destroyed",
                                                "p.Disabled", "p.Destroyed", "a1.Freed", "a.Freed",
                                                "a2.Freed", "b.Freed", "p.Freed"}));
}

TEST(Teardown, ASceneChangeEndsTheLeavingRootsAloneAndInOrder) {
    Journal().clear();
    test::ContentDir content;
    content.Scene("Next", R"({"objects": [{"name": "New"}]})");
    World world;
    Populate(world);
    world.Frame(0.02f);
    world.LoadScene("Next");
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"a.Disabled", "a2.Disabled", "a1.Disabled", "a.Destroyed",
                                                "a2.Destroyed", "a1.Destroyed", "b.Disabled", "b.Destroyed",
                                                "a1.Freed", "a.Freed", "a2.Freed", "b.Freed"}));
    ASSERT_EQ(world.rootCount(), 2u);
    EXPECT_EQ(world.root(0)->name(), "P");
    EXPECT_EQ(world.root(1)->name(), "New");
    EXPECT_NE(world.FindComponent<Mortal>(), nullptr);  // the persistent one still runs
}

// Roots destroyed in one frame go one at a time, in the order they were destroyed: each has all
// its callbacks and is freed before the next one's callbacks run, which see it gone.
TEST(Teardown, RootsDestroyedInOneFrameGoOneByOneInOrder) {
    Journal().clear();
    World world;
    Populate(world);
    Object* c = world.CreateObject("C");
    Add(c, "c");
    c->AddComponent<RootCounter>();
    world.Frame(0.02f);
    world.Destroy(world.FindPath("B"));
    world.Destroy(world.FindPath("A"));
    world.Destroy(c);
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"b.Disabled", "b.Destroyed", "b.Freed", "a.Disabled",
                                                "a2.Disabled", "a1.Disabled", "a.Destroyed", "a2.Destroyed",
                                                "a1.Destroyed", "a1.Freed", "a.Freed", "a2.Freed",
                                                "c.Disabled", "c.Destroyed", "roots 2", "c.Freed"}));
    ASSERT_EQ(world.rootCount(), 1u);
    EXPECT_EQ(world.root(0)->name(), "P");
    Object* d = world.CreateObject("D");
    EXPECT_EQ(world.root(1), d);
    EXPECT_EQ(world.FindPath("D"), d);
}

// A large scene goes in one pass over its roots, and so do many roots destroyed in one frame:
// each used to take time in the square of their number, far beyond this test's timeout.
TEST(Teardown, AHundredThousandRootsGoWithinTheTimeout) {
    constexpr int kRoots = 100000;
    test::ContentDir content;
    content.Scene("Empty", R"({"objects": []})");
    enum class Way { SceneChange, DestroyEach, WorldEnd };
    for (Way way : {Way::SceneChange, Way::DestroyEach, Way::WorldEnd}) {
        SCOPED_TRACE(way == Way::SceneChange   ? "scene change"
                     : way == Way::DestroyEach ? "each destroyed"
                                               : "end of the world");
        auto world = std::make_unique<World>();
        for (int i = 0; i < kRoots; ++i) world->CreateObject("R")->AddComponent<Plain>();
        Ref<Object> last(world->root(kRoots - 1));
        if (way != Way::WorldEnd) {
            if (way == Way::SceneChange)
                world->LoadScene("Empty");
            else
                for (int i = 0; i < kRoots; ++i) world->Destroy(world->root(static_cast<std::size_t>(i)));
            world->Frame(0.02f);
            EXPECT_EQ(world->rootCount(), 0u);
            EXPECT_FALSE(last);
            EXPECT_EQ(world->FindComponent<Plain>(), nullptr);
        }
        world.reset();
        EXPECT_FALSE(last);
    }
}
