/*
 * Tests how control points become a path and how a follower moves an object along it. Rebuild
 * turns a track's control points and spacing into vertices in local space, and the queries place
 * them in the world by the transform of the object that owns the track. The follower adds speed
 * times scaled frame time to a running distance and takes its pose from the track at that
 * distance. Most tests start from one small scene built from JSON, while the last two make their
 * own world to feed a track bad data.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Engine.h"
#include "engine/path/PathComponents.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"
#include "tests/support/Expect.h"

using namespace engine;

namespace {

using Rule = EndOfPathInstruction;

constexpr float kTol = 1e-3f;

// A 30-unit straight track laid along its local +z, turned to face +x and moved to
// (100, 5, -20), with a ship following it.
const char* kScene = R"({"objects": [
  {"name": "Track", "position": [100, 5, -20], "rotation": [0, 90, 0],
   "components": [{"type": "PathCreator", "controlPoints": [[0, 0, 0], [0, 0, 30]], "spacing": 1}]},
  {"name": "Ship",
   "components": [{"type": "PathFollower", "pathCreator": "Track", "speed": 10,
                   "endOfPathInstruction": "Stop"}]}
]})";

class PathScene : public testing::Test {
protected:
    // The component types are registered first because the scene names them by their type strings.
    void SetUp() override {
        RegisterPathComponents();
        for (auto& root : SceneBuilder::BuildScene(Json::parse(kScene), "PathScene.json"))
            world.Adopt(std::move(root), nullptr);
        track = world.FindPath("Track")->GetComponent<PathCreator>();
        follower = world.FindPath("Ship")->GetComponent<PathFollower>();
        // A failed assertion here keeps the test body from running, so the tests use both pointers
        // unchecked.
        ASSERT_TRUE(track && follower);
    }
    // An error logged during a test fails it, even when its own checks pass.
    void TearDown() override { EXPECT_EQ(log.ErrorCount(), 0) << testing::PrintToString(log.texts()); }

    LogCapture log;
    World world;
    // Both pointers are borrowed: the components belong to objects in world.
    PathCreator* track = nullptr;
    PathFollower* follower = nullptr;
};

}  // namespace

// The quarter turn maps local +z to world +x, so a point d along the track lies at (100 + d, 5,
// -20). Thirty units at spacing 1 give 31 vertices, both ends included, so here an index equals a
// distance.
TEST_F(PathScene, LoadedPathAnswersInWorldSpace) {
    EXPECT_EQ(track->NumPoints(), 31);
    EXPECT_NEAR(track->length(), 30, 1e-3f);
    EXPECT_TRUE(test::Near(track->path().localPoints[10], {0, 0, 10}, kTol));
    EXPECT_TRUE(test::Near(track->GetPoint(0), {100, 5, -20}, kTol));
    EXPECT_TRUE(test::Near(track->GetPoint(10), {110, 5, -20}, kTol));
    EXPECT_TRUE(test::Near(track->GetPoint(30), {130, 5, -20}, kTol));
    EXPECT_TRUE(test::Near(track->GetPointAtDistance(12.5f, Rule::Stop), {112.5f, 5, -20}, kTol));
    EXPECT_TRUE(test::Near(track->GetDirectionAtDistance(12.5f), vec3::right, kTol));
    EXPECT_TRUE(test::Near(track->GetRotationAtDistance(12.5f) * vec3::forward, vec3::right, kTol));
    // Time is a fraction of the whole path: 0.5 of 30 units is 15, hence x = 115.
    EXPECT_TRUE(test::Near(track->GetPointAtTime(0.5f), {115, 5, -20}, kTol));

    // The queries follow the object when it moves.
    track->object().SetPositionAndRotation({0, 0, 0}, kIdentity);
    EXPECT_TRUE(test::Near(track->GetPoint(10), {0, 0, 10}, kTol));
}

TEST_F(PathScene, FollowerAdvancesOnGameTime) {
    world.Frame(0.5f);
    EXPECT_FLOAT_EQ(follower->distanceTravelled(), 5);
    EXPECT_TRUE(test::Near(follower->object().position(), {105, 5, -20}, kTol));
    EXPECT_TRUE(test::Near(follower->object().forward(), vec3::right, kTol));

    // At time scale 0 the frames still run, but the distance must not grow.
    world.SetTimeScale(0);
    for (int i = 0; i < 10; ++i) world.Frame(0.5f);
    EXPECT_FLOAT_EQ(follower->distanceTravelled(), 5);
    EXPECT_TRUE(test::Near(follower->object().position(), {105, 5, -20}, kTol));

    world.SetTimeScale(0.4f);
    world.Frame(0.5f);
    // The scaled step is 0.5 * 0.4 = 0.2 seconds, which at speed 10 adds 2 to the 5 already
    // travelled.
    EXPECT_FLOAT_EQ(follower->distanceTravelled(), 7);
    EXPECT_TRUE(test::Near(follower->object().position(), {107, 5, -20}, kTol));
}

TEST_F(PathScene, FollowerRulesPastBothEnds) {
    struct Case {
        Rule rule;
        float speed, seconds, wantX;
    } cases[] = {
        {Rule::Loop, 10, 4, 110},    {Rule::Loop, -10, 1, 120},     // 40 -> 10, -10 -> 20
        {Rule::Reverse, 10, 4, 120}, {Rule::Reverse, -10, 1, 110},  // 40 -> 20, -10 -> 10
        {Rule::Stop, 10, 4, 130},    {Rule::Stop, -10, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rule " << int(c.rule) << " speed " << c.speed);
        Object* ship = world.CreateObject("Extra Ship");
        auto* f = ship->AddComponent<PathFollower>();
        f->pathCreator = track;
        f->speed = c.speed;
        f->endOfPathInstruction = c.rule;
        // A step of 0.25 is exact in binary, so the division gives whole frame counts, 16 or 4,
        // and the summed distance has no drift.
        for (int i = 0; i < int(c.seconds / 0.25f); ++i) world.Frame(0.25f);
        // The distance is kept unwrapped, 40 or -10 on a 30-unit track; the end rule shapes only
        // the pose.
        EXPECT_FLOAT_EQ(f->distanceTravelled(), c.speed * c.seconds);
        EXPECT_TRUE(test::Near(ship->position(), {c.wantX, 5, -20}, kTol));
        // The ship faces along the track even when its speed is negative or Reverse has turned it
        // back.
        EXPECT_TRUE(test::Near(ship->forward(), vec3::right, kTol));
        world.DestroyImmediate(ship);
    }
}

TEST_F(PathScene, RebuildsOnChange) {
    int updates = 0;
    // Subscribed after the scene is built, so the count covers just the edits below: two fields
    // changed and one Rebuild must give one notification.
    track->pathUpdated.Subscribe(this, "count", [&updates] { ++updates; });
    track->controlPoints = {{0, 0, 0}, {0, 0, 20}, {20, 0, 40}};
    track->spacing = 2;
    track->Rebuild();
    EXPECT_EQ(updates, 1);
    // The ends are about 44.7 apart in a straight line, so a path through the new points must
    // exceed 40, while the old one of 30 would fail.
    EXPECT_GT(track->length(), 40);
    EXPECT_TRUE(test::Near(track->path().localPoints.back(), {20, 0, 40}, kTol));
    EXPECT_NEAR(Distance(track->path().localPoints[0], track->path().localPoints[1]), 2, 0.02f);
}

TEST_F(PathScene, ClonedTrackCarriesItsPath) {
    Object* copy = world.Instantiate(track->object(), Vec3{0, 50, 0}, kIdentity);
    auto* other = copy->GetComponent<PathCreator>();
    ASSERT_NE(other, track);
    EXPECT_EQ(other->NumPoints(), track->NumPoints());
    // The same vertex of the source track is at (110, 5, -20): the copy answers by its own
    // transform.
    EXPECT_TRUE(test::Near(other->GetPoint(10), {0, 50, 10}, kTol));
}

// Tracks laid out alike keep one vertex path; changing one of them must leave the others' alone.
TEST_F(PathScene, PathsBuiltAlikeShareOneVertexPathUntilOneChanges) {
    Object* copy = world.Instantiate(track->object(), Vec3{0, 50, 0}, kIdentity);
    auto* alike = copy->GetComponent<PathCreator>();
    // Spacing stays at its default here, and the last sharing check relies on that giving the same
    // path as the scene's spacing of 1.
    auto* other = world.CreateObject("Other")->AddComponent<PathCreator>();
    other->controlPoints = {{0, 0, 0}, {0, 0, 40}};
    other->Rebuild();
    // Addresses are compared, not contents. The two tracks stand in different places, which works
    // because the shared vertices are local.
    EXPECT_EQ(&alike->path(), &track->path());
    EXPECT_NE(&other->path(), &track->path());

    alike->controlPoints = {{0, 0, 0}, {0, 0, 20}, {20, 0, 40}};
    alike->Rebuild();
    EXPECT_NE(&alike->path(), &track->path());
    EXPECT_GT(alike->length(), 40);
    EXPECT_EQ(track->NumPoints(), 31);
    EXPECT_NEAR(track->length(), 30, 1e-3f);
    EXPECT_TRUE(test::Near(track->GetPoint(30), {130, 5, -20}, kTol));
    EXPECT_TRUE(test::Near(other->path().localPoints.back(), {0, 0, 40}, kTol));

    // Built alike again, the changed one shares the other's path once more.
    alike->controlPoints = {{0, 0, 0}, {0, 0, 40}};
    alike->Rebuild();
    EXPECT_EQ(&alike->path(), &other->path());
    EXPECT_TRUE(test::Near(alike->GetPoint(40), {0, 50, 40}, kTol));
}

TEST(PathCreator, BadDataIsReportedAndStillGivesAPath) {
    RegisterPathComponents();
    LogCapture log;
    World world;
    auto* p = world.CreateObject("Broken")->AddComponent<PathCreator>();
    // One lone point, a zero spacing and a single handle are three bad inputs, matching the three
    // errors expected.
    p->controlPoints = {{3, 4, 5}};
    p->spacing = 0;
    p->controlHandles = {{1, 1, 1}};
    p->Rebuild();
    EXPECT_EQ(log.ErrorCount(), 3) << testing::PrintToString(log.texts());
    EXPECT_EQ(p->length(), 0);
    EXPECT_TRUE(test::Near(p->GetPointAtDistance(7), {3, 4, 5}, kTol));
    // A single point gives no direction to build a rotation from, so this guards against a NaN
    // reaching whatever uses it.
    const Quat r = p->GetRotationAtDistance(7);
    EXPECT_FALSE(std::isnan(r.w));
}

// A path too long to sample is reported on its object and becomes one of length 0 at its first
// point, so the track that owns it still answers.
TEST(PathCreator, APathTooLongToSampleIsReportedAndHasLengthZero) {
    RegisterPathComponents();
    LogCapture log;
    World world;
    auto* p = world.CreateObject("Far")->AddComponent<PathCreator>();
    // The second point is about ten million units away, ten times the limit in the message at one
    // point per unit.
    p->controlPoints = {{1, 2, 3}, {0, 0, 1e7f}};
    // The infinite twist is a separate fault with its own message, which makes the error count 2.
    p->twists = {std::numeric_limits<float>::infinity()};
    p->Rebuild();
    EXPECT_EQ(log.ErrorCount(), 2) << testing::PrintToString(log.texts());
    EXPECT_TRUE(log.Contains("PathCreator on 'Far': twists must be finite numbers; using 0"));
    EXPECT_TRUE(
        log.Contains("PathCreator on 'Far': the path is too long to sample: more than 1000000 points "
                     "(raise its spacing); using a path of length 0"))
        << testing::PrintToString(log.texts());
    EXPECT_EQ(p->length(), 0);
    EXPECT_TRUE(test::Near(p->GetPointAtDistance(7), {1, 2, 3}, 1e-3f));
}
