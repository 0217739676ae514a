/*
 * Tests of objects living in a world: lookups, the active state, parenting, destruction, cloning,
 * scene changes and kept world matrices. Tests build a small tree through CreateObject, change it,
 * then check it through the raw pointers they hold or through Ref handles where an object may be
 * freed. Destruction and scene changes take effect inside World::Frame, so those tests check once
 * before the frame and again after it. The matrix tests compare localToWorld with a product
 * computed afresh by two local helpers, so a kept value that missed a move shows as a difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "ContentDir.h"
#include "Recorder.h"

using namespace engine;
using test::Recorder;

TEST(Object, LookupsByNameAndAncestry) {
    World world;
    Object* root = world.CreateObject("Root");
    Object* a = world.CreateObject("A", root);
    Object* b = world.CreateObject("B", a);
    // Inactive from the start, so the world's search by name must miss it while the search by path
    // still finds it.
    world.CreateObject("Hidden", root)->SetActive(false);
    auto* rec = root->AddComponent<Recorder>();

    EXPECT_EQ(root->FindChild("A"), a);
    EXPECT_EQ(root->FindChild("B"), nullptr);  // direct children only
    EXPECT_EQ(root->FindPath("A/B"), b);
    // The world's path starts with the root's own name, while an object's path starts below that
    // object.
    EXPECT_EQ(world.FindPath("Root/A/B"), b);
    EXPECT_EQ(world.Find("B"), b);
    EXPECT_EQ(world.Find("Hidden"), nullptr);  // active objects only
    EXPECT_NE(world.FindPath("Root/Hidden"), nullptr);
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), rec);
    EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(b->path(), "Root/A/B");
}

// Depth first in root order, an object before its children and a child's subtree before its
// next sibling; inactive subtrees are passed over.
TEST(Object, FindTakesTheFirstActiveMatchInTreeOrder) {
    World world;
    Object* first = world.CreateObject("First");
    Object* off = world.CreateObject("Off", first);
    // This X is itself active; it is its parent Off that keeps it out of the search.
    world.CreateObject("X", off);
    off->SetActive(false);
    // Arguments are built innermost first, giving First/B/C/X. It lies deeper than the next X but
    // comes before it in tree order, so a breadth-first search would fail here.
    Object* deep = world.CreateObject("X", world.CreateObject("C", world.CreateObject("B", first)));
    Object* shallow = world.CreateObject("X", first);
    Object* later = world.CreateObject("X", world.CreateObject("Second"));

    EXPECT_EQ(world.Find("X"), deep);
    // Switching off the current match each time uncovers the next one in order: deep, shallow,
    // later, then none.
    deep->SetActive(false);
    EXPECT_EQ(world.Find("X"), shallow);
    first->SetActive(false);
    EXPECT_EQ(world.Find("X"), later);
    later->SetActive(false);
    EXPECT_EQ(world.Find("X"), nullptr);

    // A long chain and a wide fan, each with its one match at the far end.
    Object* chain = world.CreateObject("Chain");
    // The chain ends 2000 links down, so a search that spends much stack per level would show it
    // here.
    for (int i = 0; i < 2000; ++i) chain = world.CreateObject("Link", chain);
    Object* bottom = world.CreateObject("Bottom", chain);
    Object* fan = world.CreateObject("Fan");
    for (int i = 0; i < 5000; ++i) world.CreateObject("Blade", fan);
    Object* last = world.CreateObject("Last", fan);
    EXPECT_EQ(world.Find("Bottom"), bottom);
    EXPECT_EQ(world.Find("Last"), last);
    // All 5000 blades match; the first one created must win.
    EXPECT_EQ(world.Find("Blade"), fan->child(0));
}

TEST(Object, ActiveInHierarchyFollowsAncestors) {
    World world;
    Object* root = world.CreateObject("Root");
    Object* child = world.CreateObject("Child", root);
    child->AddComponent<Recorder>();
    root->SetActive(false);
    // The child's own flag is untouched by its parent, which is why reactivating the root is
    // enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_FALSE(child->GetComponent<Recorder>()->isActiveAndEnabled());
    root->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
}

TEST(Object, ReparentKeepsWorldPlacement) {
    World world;
    Object* parent = world.CreateObject("P");
    // The parent is moved, turned and scaled at once, so a reparent that ignored any one of the
    // three would give wrong local values.
    parent->SetPosition({10, 0, 5});
    parent->SetRotation(Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    Object* o = world.CreateObject("O");
    o->SetPosition({1, 2, 3});
    o->SetRotation(Euler(10, 20, 30));
    Quat before = o->rotation();

    ASSERT_TRUE(o->SetParent(parent));
    EXPECT_TRUE(ApproxEqual(o->position(), {1, 2, 3}));
    EXPECT_LT(Angle(o->rotation(), before), 0.01f);
    EXPECT_TRUE(ApproxEqual(o->lossyScale(), {1, 1, 1}));
    // World scale 1 under a parent of scale 2 leaves a local scale of 1 / 2 = 0.5.
    EXPECT_TRUE(ApproxEqual(o->localScale(), {0.5f, 0.5f, 0.5f}));
    // Local placement: (1,2,3) seen from the parent's frame.
    EXPECT_TRUE(ApproxEqual(parent->TransformPoint(o->localPosition()), {1, 2, 3}));

    ASSERT_TRUE(o->SetParent(nullptr));
    EXPECT_TRUE(ApproxEqual(o->position(), {1, 2, 3}));
    EXPECT_FALSE(parent->SetParent(parent));  // never into its own subtree
    Object* child = world.CreateObject("C", parent);
    EXPECT_FALSE(parent->SetParent(child));

    Object* kept = world.CreateObject("K");
    kept->SetLocalPosition({1, 0, 0});
    // With false the local values stay and the world placement changes instead.
    kept->SetParent(parent, false);
    EXPECT_TRUE(ApproxEqual(kept->localPosition(), {1, 0, 0}));
    // Local (1,0,0) is doubled to (2,0,0), turned 90 degrees about y to (0,0,-2), then moved by
    // (10,0,5) to (10,0,3).
    EXPECT_TRUE(ApproxEqual(kept->position(), {10, 0, 3}));
}

TEST(Object, DestructionWaitsForTheEndOfTheFrame) {
    World world;
    Object* o = world.CreateObject("Doomed");
    // The Refs turn false once their target is freed; the raw pointer o must not be used after the
    // frame below.
    Ref<Object> handle(o);
    Ref<Recorder> comp(o->AddComponent<Recorder>());
    world.Destroy(o);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(o->destroyPending());
    world.Frame(0.02f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(comp);
    EXPECT_EQ(world.FindPath("Doomed"), nullptr);

    Object* later = world.CreateObject("Later");
    Ref<Object> h2(later);
    world.Destroy(later, 1.0f);
    // 40 frames of 0.02 s make 0.8 s, short of the 1 s delay.
    for (int i = 0; i < 40; ++i) world.Frame(0.02f);
    EXPECT_TRUE(h2);
    world.SetTimeScale(0);
    for (int i = 0; i < 100; ++i) world.Frame(0.02f);
    EXPECT_TRUE(h2);  // game time: frozen
    world.SetTimeScale(1);
    // 11 more frames bring game time to 51 * 0.02 = 1.02 s, one frame past the delay, so float
    // rounding in the sum cannot decide the result.
    for (int i = 0; i < 11; ++i) world.Frame(0.02f);
    EXPECT_FALSE(h2);
}

TEST(Object, CloneRemapsReferencesInsideTheTree) {
    World world;
    Object* outside = world.CreateObject("Outside");
    Object* proto = world.CreateObject("Proto");
    Object* child = world.CreateObject("Child", proto);
    auto* rootRec = proto->AddComponent<Recorder>();
    auto* childRec = child->AddComponent<Recorder>();
    rootRec->label = "root";
    rootRec->counter = 7;
    rootRec->target = child;     // inside: remapped
    rootRec->peer = childRec;    // inside: remapped
    childRec->target = outside;  // outside: kept
    // A reference up the tree, from child to root, must be remapped as well as those pointing
    // down.
    childRec->peer = rootRec;

    Object* copy = world.Instantiate(*proto, Vec3{0, 0, 100}, Euler(0, 180, 0));
    auto* copyRoot = copy->GetComponent<Recorder>();
    Object* copyChild = copy->FindChild("Child");
    ASSERT_NE(copyChild, nullptr);
    auto* copyChildRec = copyChild->GetComponent<Recorder>();
    EXPECT_EQ(copyRoot->label, "root");
    EXPECT_EQ(copyRoot->counter, 7);
    EXPECT_EQ(copyRoot->target.get(), copyChild);
    EXPECT_EQ(copyRoot->peer.get(), copyChildRec);
    EXPECT_EQ(copyChildRec->target.get(), outside);
    EXPECT_EQ(copyChildRec->peer.get(), copyRoot);
    EXPECT_TRUE(ApproxEqual(copy->position(), {0, 0, 100}));
    // The half turn about y makes the copy face backwards, which shows that the rotation passed in
    // was applied.
    EXPECT_TRUE(ApproxEqual(copy->forward(), vec3::back));

    Object* under = world.Instantiate(*proto, outside);
    EXPECT_EQ(under->parent(), outside);
    // The target is this second copy's own child, not the prototype's or the first copy's.
    EXPECT_EQ(under->GetComponent<Recorder>()->target.get(), under->FindChild("Child"));
}

TEST(Object, PersistentObjectsSurviveASceneChange) {
    World world;
    Object* keep = world.CreateObject("Keeper");
    Object* lose = world.CreateObject("Temp");
    Ref<Object> k(keep), l(lose);
    world.MarkPersistent(keep);
    test::ContentDir content;
    // The new scene holds a single root, New, whose presence after the frame proves the scene was
    // really loaded.
    content.Scene("Next", R"({"objects": [{"name": "New"}]})");
    world.LoadScene("Next");
    EXPECT_TRUE(l);  // the change waits for the end of the frame
    world.Frame(0.02f);
    EXPECT_EQ(world.activeSceneName(), "Next");
    EXPECT_TRUE(k);
    EXPECT_FALSE(l);
    EXPECT_NE(world.FindPath("New"), nullptr);
}

namespace {
// The world matrix from the local placements up the chain, computed afresh.
Mat4 FreshLocalToWorld(const Object& o) {
    // Read right to left: a point is scaled, then turned, then moved.
    Mat4 local = glm::translate(Mat4(1), o.localPosition()) * glm::mat4_cast(o.localRotation()) *
                 glm::scale(Mat4(1), o.localScale());
    // The parent's matrix goes on the left, so a point passes through the local placement first;
    // the recursion ends at the root.
    return o.parent() ? FreshLocalToWorld(*o.parent()) * local : local;
}

::testing::AssertionResult MatchesFresh(const Object& o) {
    // Asking for the kept matrix may also bring it up to date, so calling this helper doubles as a
    // way to have a matrix kept before the next move.
    Mat4 kept = o.localToWorld(), fresh = FreshLocalToWorld(o);
    // glm indexes by column first, then row; the tolerance leaves room for float rounding between
    // the two ways of computing.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            if (std::abs(kept[c][r] - fresh[c][r]) > 1e-4f)
                return ::testing::AssertionFailure() << o.name() << " [" << c << "][" << r << "] kept "
                                                     << kept[c][r] << " fresh " << fresh[c][r];
    return ::testing::AssertionSuccess();
}
}  // namespace

// World matrices are kept between calls: every way an object or an ancestor moves must show in
// its next one, whichever of the chain was asked for in between.
TEST(Object, KeptWorldMatrixFollowsEveryMoveUpTheChain) {
    World world;
    Object* top = world.CreateObject("Top");
    Object* mid = world.CreateObject("Mid", top);
    Object* leaf = world.CreateObject("Leaf", mid);
    Object* other = world.CreateObject("Other");
    // Placed and turned away from the origin, so that moving under it changes the local or the
    // world values of whatever is reparented.
    other->SetPosition({-4, 1, 0});
    other->SetRotation(Euler(0, 0, 45));
    leaf->SetLocalPosition({0, 1, 2});
    mid->SetLocalRotation(Euler(0, 30, 0));

    struct Step {
        const char* what;
        std::function<void()> move;
        std::vector<Object*> askedBetween;  // read after the move, before the checks
    };
    // The steps build on one another: each starts from the placement and parents the previous one
    // left.
    const std::vector<Step> steps = {
        {"top moves",
         [&] {
             top->SetPosition({5, 0, 0});
         },
         {}},
        {"top turns", [&] { top->SetLocalRotation(Euler(0, 90, 0)); }, {}},
        {"top grows",
         [&] {
             top->SetLocalScale({2, 2, 2});
         },
         {}},
        {"mid moves, only top read",
         [&] {
             mid->SetLocalPosition({0, 0, 3});
         },
         {top}},
        {"top moves, only mid read",
         [&] {
             top->SetPosition({1, 2, 3});
         },
         {mid}},
        {"top moves again, leaf still stale", [&] { top->SetRotation(Euler(10, 0, 0)); }, {}},
        {"leaf placed in world terms",
         [&] {
             // World values given to an object under a turned and scaled chain, so they have to be
             // converted into local ones.
             leaf->SetPositionAndRotation({0, 5, 0}, Euler(0, 0, 90));
         },
         {}},
        {"leaf under other, kept in place", [&] { leaf->SetParent(other); }, {}},
        {"mid under other as it is", [&] { mid->SetParent(other, false); }, {}},
        {"other moves",
         [&] {
             // By now both leaf and mid hang under other; reading mid first must not hide that its
             // sibling leaf moved too.
             other->Translate({0, 0, 7});
         },
         {mid}},
        {"mid to the root", [&] { mid->SetParent(nullptr); }, {}},
    };
    // Besides checking the start, this has every matrix computed once, so the first move has kept
    // values to outdate.
    for (Object* o : {top, mid, leaf, other}) ASSERT_TRUE(MatchesFresh(*o));
    for (const Step& s : steps) {
        s.move();
        // The result is dropped; the call is made for its effect on what is kept along the chain.
        for (Object* o : s.askedBetween) o->localToWorld();
        // The leaf is asked first, so it cannot rely on its ancestors having just been read by
        // these checks.
        for (Object* o : {leaf, mid, top, other}) {
            EXPECT_TRUE(MatchesFresh(*o)) << s.what;
            // The matrix and TransformPoint must agree on the same point; w = 1 lets the
            // translation count.
            EXPECT_LT(glm::distance(Vec3(o->localToWorld() * Vec4(1, 2, 3, 1)), o->TransformPoint({1, 2, 3})),
                      1e-3f)
                << s.what << ": " << o->name();
        }
    }
}

// A copy made from an object whose matrix was kept, then placed under another parent, takes
// its new place.
TEST(Object, CopyAdoptedUnderAParentTakesItsPlace) {
    World world;
    Object* a = world.CreateObject("A");
    a->SetPosition({3, 0, 0});
    Object* child = world.CreateObject("Child", a);
    child->SetLocalPosition({0, 1, 0});
    // Has the child's matrix, with A's offset in it, computed before the copy is made.
    ASSERT_TRUE(MatchesFresh(*child));
    Object* b = world.CreateObject("B");
    b->SetPosition({0, 0, -6});
    b->SetLocalScale({3, 3, 3});
    ASSERT_TRUE(MatchesFresh(*b));
    // The copy has no parent, so its matrix must come from its local placement alone: (0,1,0), not
    // the child's (3,1,0).
    auto copy = child->Clone();
    ASSERT_TRUE(MatchesFresh(*copy));  // outside any world, no parent
    // Taken before the move, since the owning pointer gives up the object when it is handed to the
    // world.
    Object* placed = copy.get();
    world.Adopt(std::move(copy), b);
    EXPECT_TRUE(MatchesFresh(*placed));
    // The local (0,1,0) is kept: tripled by B's scale to (0,3,0), then moved by (0,0,-6). Nothing
    // of A's offset remains.
    EXPECT_LT(glm::distance(placed->position(), Vec3(0, 3, -6)), 1e-4f);
}
