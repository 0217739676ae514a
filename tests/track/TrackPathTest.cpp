/*
 * Checks what a track object builds for itself when a world runs its first frame: a road with a
 * collider, a thin strip that particles are born on, and a stopper at each end of the path. The
 * tests lay out a track, step the world and then look up the children by name. Component types
 * have to be registered before tracks are made, and the fixture does so for each test. Where a
 * test loops over cases with one track at a time, it destroys that track before the next round, so
 * that colliders and children cannot mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "TrackFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/TrackPath.h"

using namespace engine;
using game::TrackPath;
using test::kTol;

namespace {

struct TrackPathWorld : ::testing::Test {
    World world;
    LogCapture log;

    void SetUp() override {
        test::RegisterAll();
        // The library is reached through a shared instance, not owned by the fixture, so templates
        // loaded by one test would otherwise remain for the next.
        TemplateLibrary::Get().Clear();
    }

    // A track object as a level lays it out; built at the next frame's start.
    Object* MakeTrack(std::vector<Vec3> points, bool curved = false, Vec3 at = {0, 0, 0},
                      Quat turn = kIdentity, Vec3 scale = {1, 1, 1}) {
        Object* track = world.CreateObject("Track");
        track->SetPosition(at);
        track->SetRotation(turn);
        track->SetLocalScale(scale);
        auto* pc = track->AddComponent<PathCreator>();
        pc->controlPoints = std::move(points);
        // The path is rebuilt before the track component is added, so its points are ready when
        // the track starts.
        pc->Rebuild();
        auto* tp = track->AddComponent<TrackPath>();
        // Setting the fields after adding the component is early enough, since nothing is built
        // until the next frame.
        tp->pathComponent = pc;
        tp->particleLinePrefab = {"ParticleLine"};
        tp->stopperPrefab = {"Stopper"};
        tp->isCurved = curved;
        return track;
    }
};

// Keeps the object behind each collider whose trigger entry it is told of, repeats included. The
// pointers are not owned, so they must be read before those objects are destroyed.
struct Probe final : Component {
    STARLANE_COMPONENT(TrackTestProbe);
    std::vector<Object*> touched;
    void OnTriggerEntered(Collider& other) override { touched.push_back(&other.object()); }
};

}  // namespace

TEST_F(TrackPathWorld, BuildsRoadParticleLineAndStoppersBeforeTheFirstFrame) {
    Object* track = MakeTrack({{0, 0, 0}, {0, 0, 100}});
    EXPECT_EQ(track->childCount(), 0u);  // nothing until it starts
    world.Frame(1.0f / 60);

    Object* road = track->FindChild("Road Mesh Holder");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(road->layer(), 8);
    EXPECT_EQ(road->tag(), "Track");
    // The road's renderer is switched off: the object is there to be touched, not seen.
    EXPECT_FALSE(road->GetComponent<MeshRenderer>()->enabled());
    EXPECT_NE(road->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(road->GetComponent<MeshCollider>(), nullptr);
    // A search upwards from the road must arrive at this track's path, which requires the road to
    // be a child of the track.
    EXPECT_EQ(road->GetComponentInParent<PathCreator>(), track->GetComponent<PathCreator>());

    Object* thin = track->FindChild("Particle Mesh");
    ASSERT_NE(thin, nullptr);
    // The strip has neither the road's tag nor a collider, so it cannot be taken for a second
    // road.
    EXPECT_EQ(thin->tag(), "Untagged");
    EXPECT_EQ(thin->layer(), 0);
    EXPECT_EQ(thin->GetComponent<Collider>(), nullptr);
    EXPECT_FALSE(thin->GetComponent<MeshRenderer>()->enabled());
    // Twice a half-width of 0.01, a thickness of 0.1 and the full length of the path.
    EXPECT_TRUE(test::Near(test::RoadMeshOf(*thin).bounds().size, {0.02f, 0.1f, 100}, kTol))
        << "thin mesh size";
    // Never drawn, so corner positions and triangles only; the two meshes share their indices.
    const Mesh& roadMesh = test::RoadMeshOf(*road);
    const Mesh& thinMesh = test::RoadMeshOf(*thin);
    EXPECT_TRUE(roadMesh.normals.empty() && roadMesh.uv.empty());
    EXPECT_TRUE(thinMesh.normals.empty() && thinMesh.uv.empty());
    for (int s = 0; s < 3; ++s) {
        EXPECT_FALSE(roadMesh.GetTriangles(s).empty());
        // Addresses are compared, not contents: both meshes must refer to the same index list, and
        // equal copies would fail.
        EXPECT_EQ(&thinMesh.GetTriangles(s), &roadMesh.GetTriangles(s)) << "sub-mesh " << s;
    }

    EXPECT_EQ(test::CountTagged(*track, "Track"), 1);  // the jet can lock onto the road only

    auto lines = test::ChildrenNamed(*track, "ParticleLine");
    ASSERT_EQ(lines.size(), 1u);
    auto* emitter = lines[0]->GetComponent<ParticleSystem>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_TRUE(emitter->isPlaying());
    EXPECT_EQ(emitter->shape, ParticleShape::MeshRenderer);
    // The emitter takes its shape from the strip's renderer, and that works although the renderer
    // is disabled, as the particle count further down confirms.
    EXPECT_EQ(emitter->shapeMeshRenderer.get(), thin->GetComponent<MeshRenderer>());

    ASSERT_EQ(test::ChildrenNamed(*track, "First Stopper").size(), 1u);
    ASSERT_EQ(test::ChildrenNamed(*track, "Last Stopper").size(), 1u);
    EXPECT_EQ(log.ErrorCount(), 0);

    // Particles are born on the thin line, within its width of the path.
    for (int i = 0; i < 120; ++i) world.Frame(1.0f / 60);
    // Two seconds at five particles a second, the rate for a length of 100, should give about ten
    // births. Without this check the loop below would pass on an empty list.
    ASSERT_GT(emitter->particleCount(), 0u);
    for (const Vec3& p : emitter->particles().positions) {
        // The half-width of 0.01 plus a little slack for rounding. In height the strip hangs from
        // the path down to -0.1.
        EXPECT_LE(std::fabs(p.x), 0.0101f);
        EXPECT_TRUE(p.y <= 1e-4f && p.y >= -0.1001f) << p.y;
        EXPECT_TRUE(p.z >= 0 && p.z <= 100) << p.z;
    }
}

TEST_F(TrackPathWorld, TracksLaidOutAlikeShareTheirShapesAndStillMeetTheJetWhereTheyLie) {
    // Two tracks have the same points but different places, and the third is longer, so the first
    // two should share meshes and the third should not.
    Object* a = MakeTrack({{0, 0, 0}, {0, 0, 60}}, false, {0, 0, 0});
    Object* b = MakeTrack({{0, 0, 0}, {0, 0, 60}}, false, {20, 0, 100});
    Object* c = MakeTrack({{0, 0, 0}, {0, 0, 80}}, false, {-20, 0, 0});
    world.Frame(1.0f / 60);
    auto meshOf = [](Object* track, const char* child) {
        // Returns the mesh's address, so the comparisons below ask whether it is the same object
        // and not whether the shapes are equal.
        return &test::RoadMeshOf(*track->FindChild(child));
    };
    for (const char* child : {"Road Mesh Holder", "Particle Mesh"}) {
        SCOPED_TRACE(child);
        EXPECT_EQ(meshOf(a, child), meshOf(b, child));
        EXPECT_NE(meshOf(a, child), meshOf(c, child));
    }
    // Each box and each particle line lies along its own track.
    for (auto [track, at, length] :
         {std::tuple{a, Vec3{0, 0, 0}, 60.0f}, std::tuple{b, Vec3{20, 0, 100}, 60.0f},
          std::tuple{c, Vec3{-20, 0, 0}, 80.0f}}) {
        auto* box = track->FindChild("Road Mesh Holder")->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(test::Near(box->size, {4, 3, length}, kTol)) << "box size";
        auto* emitter = test::ChildrenNamed(*track, "ParticleLine")[0]->GetComponent<ParticleSystem>();
        // Half a second more for each track. At 60 long the rate is 3 a second, enough for at
        // least one particle.
        for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
        ASSERT_GT(emitter->particleCount(), 0u);
        for (const Vec3& p : emitter->particles().positions) {
            // Particle positions are in world space, so the track's own place is taken off. A
            // strip shared without its placement would put the second track's particles 20 to the
            // side.
            EXPECT_LE(std::fabs(p.x - at.x), 0.0101f);
            EXPECT_TRUE(p.z >= at.z && p.z <= at.z + length) << p.z;
        }
    }
    EXPECT_EQ(log.ErrorCount(), 0);
}

TEST_F(TrackPathWorld, StraightTrackBoxIsTheRoadsBoundingBox) {
    Object* track = MakeTrack({{0, 0, 0}, {0, 0, 80}});
    world.Frame(1.0f / 60);
    auto* box = track->FindChild("Road Mesh Holder")->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(test::Near(box->size, {4, 3, 80}, kTol))
        << "box size";  // twice the half-width, the thickness, the length
    // The road reaches from y 0 down to -3 and from z 0 to 80, and the centre is the midpoint of
    // each.
    EXPECT_TRUE(test::Near(box->centre, {0, -1.5f, 40}, kTol)) << "box centre";
    // The road's box is solid; in the jet test below it is the jet's box that acts as the trigger.
    EXPECT_FALSE(box->isTrigger);
}

TEST_F(TrackPathWorld, CurvedTrackGetsTheExactMeshShape) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed loop" : "open curve");
        Object* track = MakeTrack({{0, 0, 0}, {20, 0, 40}, {0, 0, 80}, {-20, 0, 40}}, true);
        auto* pc = track->GetComponent<PathCreator>();
        // The helper has already built the path as open. Closing it and rebuilding before the
        // first frame is in time, because the road is made in that frame.
        pc->closed = closed;
        pc->Rebuild();
        world.Frame(1.0f / 60);
        Object* road = track->FindChild("Road Mesh Holder");
        ASSERT_NE(road, nullptr);
        auto* collider = road->GetComponent<MeshCollider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(road->GetComponent<BoxCollider>(), nullptr);
        ASSERT_TRUE(collider->mesh);
        const Mesh& mesh = test::RoadMeshOf(*road);
        EXPECT_EQ(collider->mesh->vertices, mesh.vertices);
        // The collider holds one flat index list, so the road's three sub-meshes are compared
        // joined together in their order.
        EXPECT_EQ(collider->mesh->indices, mesh.AllTriangles());
        EXPECT_TRUE(collider->inPhysics());
        EXPECT_EQ(log.ErrorCount(), 0);
        world.DestroyImmediate(track);
    }
}

TEST_F(TrackPathWorld, EmissionRateIsATwentiethOfTheLength) {
    struct Case {
        float length;
        float perSecond;
    };
    // Dividing by 20 gives 5, 1 and 12.5; the last case shows that the rate is not rounded to a
    // whole number.
    for (const Case c : {Case{100, 5}, Case{20, 1}, Case{250, 12.5f}}) {
        SCOPED_TRACE(c.length);
        Object* track = MakeTrack({{0, 0, 0}, {0, 0, c.length}});
        world.Frame(1.0f / 60);
        auto lines = test::ChildrenNamed(*track, "ParticleLine");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NEAR(lines[0]->GetComponent<ParticleSystem>()->rateOverTime, c.perSecond, 1e-3f);
        world.DestroyImmediate(track);
    }
}

TEST_F(TrackPathWorld, StoppersStandAtThePathEndsUnturnedWhateverTheTracksPlacement) {
    struct Case {
        const char* name;
        Vec3 at;
        Quat turn;
        Vec3 scale;
    };
    const Case cases[] = {
        {"plain", {0, 0, 0}, kIdentity, {1, 1, 1}},
        {"moved and turned", {30, -5, 12}, Euler(10, 60, 25), {1, 1, 1}},
        {"scaled", {-8, 2, 0}, Euler(0, -90, 0), {2, 1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* track = MakeTrack({{0, 0, 0}, {10, 2, 30}, {0, 0, 60}}, false, c.at, c.turn, c.scale);
        world.Frame(1.0f / 60);
        auto* pc = track->GetComponent<PathCreator>();
        Object* first = track->FindChild("First Stopper");
        Object* last = track->FindChild("Last Stopper");
        ASSERT_TRUE(first && last);
        // Both sides are world positions, so the path point already includes the track's move,
        // turn and scale.
        EXPECT_TRUE(test::Near(first->position(), pc->GetPoint(0), kTol)) << "first stopper";
        EXPECT_TRUE(test::Near(last->position(), pc->GetPoint(pc->NumPoints() - 1), kTol)) << "last stopper";
        // The stoppers keep the identity rotation in the world even where the track itself is
        // turned, so they must not inherit its turn.
        EXPECT_LT(Angle(first->rotation(), kIdentity), 0.01f);
        EXPECT_LT(Angle(last->rotation(), kIdentity), 0.01f);
        EXPECT_EQ(first->tag(), "Track Stopper");
        Object* sparks = first->FindChild("Sparks");
        ASSERT_NE(sparks, nullptr);
        // The sparks are there from the start but switched off.
        EXPECT_FALSE(sparks->activeSelf());

        // The road lies on the path in the world, as the jet flies it.
        Object* road = track->FindChild("Road Mesh Holder");
        const Mesh& mesh = test::RoadMeshOf(*road);
        // Each seventh ring is sampled. The road mesh is the shape-only kind with four vertices a
        // ring, so 4 * i and 4 * i + 1 are the left and right top corners, and their midpoint must
        // fall on the path.
        for (int i = 0; i < pc->NumPoints(); i += 7) {
            const Vec3 mid = (road->TransformPoint(mesh.vertices[4 * i]) +
                              road->TransformPoint(mesh.vertices[4 * i + 1])) *
                             0.5f;
            EXPECT_TRUE(test::Near(mid, pc->GetPoint(i), kTol)) << "road centre line at " + std::to_string(i);
        }
        world.DestroyImmediate(track);
    }
}

TEST_F(TrackPathWorld, WithoutPathComponentLogsTheErrorAndBuildsNothing) {
    Object* track = world.CreateObject("Broken Track");
    // Both templates are set and the path component is not, so the missing path is the one thing
    // that can stop the build.
    auto* tp = track->AddComponent<TrackPath>();
    tp->particleLinePrefab = {"ParticleLine"};
    tp->stopperPrefab = {"Stopper"};
    // Taken after the broken track exists, so a road holder left loose in the world would show as
    // an extra root.
    const std::size_t roots = world.rootCount();
    world.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("Error in creating track mesh"), 1);
    // Together with the count above, this means that the logged message is the single error: no
    // follow-up failure from the particle line or the stoppers.
    ASSERT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(track->childCount(), 0u);
    EXPECT_EQ(world.rootCount(), roots);
    EXPECT_FALSE(tp->trackMeshHolder);
    // Once only: later frames do not retry.
    world.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("Error in creating track mesh"), 1);
}

TEST_F(TrackPathWorld, JetProbeTouchingTheRoadFindsTheTracksPath) {
    // What the jet relies on: entering the road's collider reports an object tagged "Track"
    // with the track's path above it.
    for (bool curved : {false, true}) {
        SCOPED_TRACE(curved ? "curved" : "straight");
        // The same points are used for both rounds, so the flag alone decides between a box and a
        // mesh collider. The track is raised by 10, which puts the road's top at y 10.
        Object* track = MakeTrack({{0, 0, 0}, {0, 0, 20}, {0, 0, 60}}, curved, {0, 10, 0});
        Object* jet = world.CreateObject("Jet");
        // Halfway along the road. A box 2 high centred on y 10.5 spans 9.5 to 11.5 and so cuts
        // through the road's top surface, which matters for the curved round, where the collider
        // is made of triangles.
        jet->SetPosition({0, 10.5f, 30});
        // Kinematic, so gravity does not pull the jet away from the road while the frames run.
        jet->AddComponent<Rigidbody>()->isKinematic = true;
        auto* box = jet->AddComponent<BoxCollider>();
        box->isTrigger = true;
        box->size = {2, 2, 2};
        auto* probe = jet->AddComponent<Probe>();
        // The road's collider does not exist until the track has started, so a few frames are
        // allowed for it to appear and for the contact to be reported.
        for (int i = 0; i < 5; ++i) world.Frame(1.0f / 60);
        ASSERT_FALSE(probe->touched.empty());
        int tracks = 0;
        for (Object* o : probe->touched)
            if (o->CompareTag("Track")) {
                ++tracks;
                EXPECT_EQ(o->GetComponentInParent<PathCreator>(), track->GetComponent<PathCreator>());
            }
        // Other objects may be touched too and are passed over. A count of 2 would mean a second
        // object with the tag, or the same road entered twice.
        EXPECT_EQ(tracks, 1);
        // Destroyed after the recorded pointers have been read, and before the next round puts a
        // new track and jet in the same place.
        world.DestroyImmediate(track);
        world.DestroyImmediate(jet);
    }
}
