/*
 * Exercises the Path tool, which keeps a stopper object at either end of a track's path and gives
 * the road mesh a collider. The fixture prepares an inactive track with a built path; a test adds
 * the tool, sets it up and then activates the track, which is the moment the stoppers are made.
 * Later tests re-enable the tool, trigger its update or destroy it, and look at the track's
 * children. The collider tests call CreateColliders directly.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "engine/physics/Physics.h"
#include "game/track/Path.h"
#include "game/track/TrackMeshCreator.h"

using namespace engine;
using game::Path;
using test::kTol;

namespace {

struct PathTool : ::testing::Test {
    World world;
    Object* track = nullptr;
    PathCreator* pc = nullptr;

    void SetUp() override {
        test::RegisterAll();
        TemplateLibrary::Get().Clear();
        track = world.CreateObject("Track");
        // The track is moved and turned, so world and local coordinates differ and a stopper
        // placed with the wrong ones misses its end.
        track->SetPosition({4, 0, -3});
        track->SetRotation(Euler(0, 30, 0));
        track->SetActive(false);  // so the tool is set up before it is first enabled
        pc = track->AddComponent<PathCreator>();
        pc->controlPoints = {{0, 0, 0}, {5, 0, 20}, {0, 1, 40}};
        pc->Rebuild();
    }
    // Call it while the track is still inactive: the path and prefab are assigned after
    // AddComponent, and on an active track the tool would be enabled before it had them.
    Path* AddTool(bool withPath = true) {
        auto* tool = track->AddComponent<Path>();
        if (withPath) tool->pathComponent = pc;
        tool->stopperPrefab = {"Stopper"};
        return tool;
    }
    // Turning the component off and on runs its enabling work again without touching the track or
    // its other components.
    void Reenable(Path* tool) {
        tool->SetEnabled(false);
        tool->SetEnabled(true);
    }
};

}  // namespace

TEST_F(PathTool, EnablingCreatesBothStoppersAtTheLocalEnds) {
    Path* tool = AddTool();
    track->SetActive(true);
    const VertexPath& path = pc->path();
    EXPECT_TRUE(test::Near(tool->firstVertex, path.localPoints.front(), kTol)) << "firstVertex";
    EXPECT_TRUE(test::Near(tool->lastVertex, path.localPoints.back(), kTol)) << "lastVertex";
    ASSERT_EQ(test::ChildrenNamed(*track, "First Stopper").size(), 1u);
    ASSERT_EQ(test::ChildrenNamed(*track, "Last Stopper").size(), 1u);
    // The references the tool holds must be the very children found by name, not further copies.
    EXPECT_EQ(tool->firstStopper.get(), track->FindChild("First Stopper"));
    EXPECT_EQ(tool->lastStopper.get(), track->FindChild("Last Stopper"));
    EXPECT_TRUE(test::Near(tool->firstStopper->localPosition(), tool->firstVertex, kTol)) << "first local";
    EXPECT_TRUE(test::Near(tool->lastStopper->localPosition(), tool->lastVertex, kTol)) << "last local";
}

TEST_F(PathTool, ExistingStoppersAreMovedNotReplacedAndKeepTheirRotation) {
    Object* first = world.CreateObject("First Stopper", track);
    Object* last = world.CreateObject("Last Stopper", track);
    first->SetLocalRotation(Euler(0, 45, 0));
    // Put far from the path on purpose, so the position check below passes only if the tool really
    // moved it.
    last->SetLocalPosition({100, 100, 100});
    Path* tool = AddTool();
    track->SetActive(true);
    // Still two children: the tool took over the objects with the expected names and made none of
    // its own.
    EXPECT_EQ(track->childCount(), 2u);
    EXPECT_EQ(tool->firstStopper.get(), first);
    EXPECT_EQ(tool->lastStopper.get(), last);
    EXPECT_TRUE(test::Near(last->localPosition(), pc->path().localPoints.back(), kTol)) << "moved";
    EXPECT_LT(Angle(first->localRotation(), Euler(0, 45, 0)), 1e-3f);
}

TEST_F(PathTool, AMissingStopperIsRecreatedAlone) {
    Path* tool = AddTool();
    track->SetActive(true);
    Object* first = tool->firstStopper.get();
    world.Destroy(tool->lastStopper.get());
    // The frame lets the destruction take effect; the assertion after it confirms that the stopper
    // is gone before the tool is enabled again.
    world.Frame(1.0f / 60);
    ASSERT_EQ(track->FindChild("Last Stopper"), nullptr);
    Reenable(tool);
    EXPECT_EQ(track->childCount(), 2u);
    // The surviving stopper must be the same object as before, so only the lost one is made anew.
    EXPECT_EQ(tool->firstStopper.get(), first);
    ASSERT_NE(track->FindChild("Last Stopper"), nullptr);
    EXPECT_EQ(track->FindChild("Last Stopper")->tag(), "Track Stopper");
}

TEST_F(PathTool, UpdateHookFollowsAChangedPath) {
    Path* tool = AddTool();
    track->SetActive(true);
    // Replaces the three-point curve with a straight line of 15. Rebuild has to come before
    // TriggerUpdate, because the tool reads the end from the built vertices.
    pc->controlPoints = {{0, 0, 0}, {0, 0, 15}};
    pc->Rebuild();
    tool->TriggerUpdate();
    EXPECT_TRUE(test::Near(tool->lastStopper->localPosition(), {0, 0, 15}, kTol)) << "moved to the new end";
    EXPECT_EQ(track->childCount(), 2u);
}

// A tool without a path has no ends to mark, so enabling it must neither fail nor add children.
TEST_F(PathTool, WithoutPathComponentDoesNothing) {
    AddTool(false);
    track->SetActive(true);
    EXPECT_EQ(track->childCount(), 0u);
}

TEST_F(PathTool, DestroyingRaisesOnDestroyed) {
    Path* tool = AddTool();
    track->SetActive(true);
    int raised = 0;
    // The callback holds a reference to the local counter, so the tool has to be gone before the
    // test returns; the frame below sees to that.
    tool->onDestroyed.Subscribe(this, "count", [&] { ++raised; });
    world.Destroy(tool);
    world.Frame(1.0f / 60);
    EXPECT_EQ(raised, 1);
}

// A straight road gets a box fitted to the mesh bounds, and a curved one a MeshCollider with all
// the road's triangles. A collider that is already there wins over both, which is why the third
// case is curved yet keeps its box.
TEST_F(PathTool, CreateCollidersAddsOneColliderToTheRoadChild) {
    struct Case {
        const char* name;
        bool curved;
        bool hasCollider;
    };
    for (const Case c :
         {Case{"straight", false, false}, Case{"curved", true, false}, Case{"already has one", true, true}}) {
        SCOPED_TRACE(c.name);
        Object* tooled = world.CreateObject(c.name);
        // This object is active from the start, but its tool has no pathComponent, so no stoppers
        // join the road as children.
        auto* tool = tooled->AddComponent<Path>();
        tool->isCurved = c.curved;
        game::TrackMeshCreator gen(pc);
        Object* holder = gen.CreateTrack();
        // The holder must be a child of the tool's object before CreateColliders runs, since that
        // is where the tool looks for it.
        holder->SetParent(tooled, false);
        BoxCollider* existing = c.hasCollider ? holder->AddComponent<BoxCollider>() : nullptr;

        tool->CreateColliders();
        const Mesh& road = *gen.mesh;
        EXPECT_EQ(tool->pathMeshHolder.get(), holder);
        // Counts through the base type, so a box and a mesh collider side by side would fail.
        EXPECT_EQ(holder->GetComponents<Collider>().size(), 1u);
        if (existing) {
            EXPECT_EQ(holder->GetComponent<Collider>(), existing);
        } else if (c.curved) {
            auto* mc = holder->GetComponent<MeshCollider>();
            ASSERT_TRUE(mc && mc->mesh);
            EXPECT_EQ(mc->mesh->indices, road.AllTriangles());
        } else {
            auto* box = holder->GetComponent<BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(test::Near(box->size, road.bounds().size, kTol)) << "fitted box";
            EXPECT_TRUE(test::Near(box->centre, road.bounds().center, kTol)) << "fitted centre";
        }
    }
}

// The track does have children here, its two stoppers, and neither may be taken for the road:
// pathMeshHolder stays empty and no child gains a MeshCollider.
TEST_F(PathTool, CreateCollidersWithoutRoadChildAddsNothing) {
    Path* tool = AddTool();
    track->SetActive(true);
    tool->CreateColliders();
    EXPECT_FALSE(tool->pathMeshHolder);
    for (std::size_t i = 0; i < track->childCount(); ++i)
        EXPECT_EQ(track->child(i)->GetComponent<MeshCollider>(), nullptr);
}
