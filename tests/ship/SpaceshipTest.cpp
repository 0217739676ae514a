// The jet's figures and its lock onto a path, on paths built in code: closest-vertex distance,
// the rotation a lock gives, the end-of-path test, distance rounding and the drain rates.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/path/PathComponents.h"
#include "engine/path/PathCreator.h"
#include "game/ship/ShipComponents.h"
#include "game/ship/Spaceship.h"

namespace game {
namespace {

using engine::Vec3;

// Builds short paths in a fresh world, locks a bare Spaceship onto them and compares the distance,
// pose and states it reports with hand-worked values or with what the same PathCreator says. SetUp
// registers the component types before the test body runs, Track and Jet supply the two objects,
// and TearDown fails a test that logged an error. The SpaceshipFigures tests further down use no
// fixture: they check plain arithmetic on a Spaceship that belongs to no world.
class SpaceshipTest : public ::testing::Test {
protected:
    // Declared before the world, so it is already capturing while the world is built.
    engine::LogCapture log;
    engine::World world;

    void SetUp() override {
        engine::RegisterPathComponents();
        RegisterShipComponents();
    }
    void TearDown() override { EXPECT_EQ(log.ErrorCount(), 0); }

    // The fields are set first and Rebuild comes last, because the vertices are made from the
    // control points and spacing. The points are relative to the object, so position shifts the
    // whole path in the world.
    engine::Object* Track(const std::string& name, std::vector<Vec3> points, float spacing,
                          Vec3 position = {0, 0, 0}) {
        engine::Object* o = world.CreateObject(name);
        o->SetPosition(position);
        auto* path = o->AddComponent<engine::PathCreator>();
        path->controlPoints = std::move(points);
        path->spacing = spacing;
        path->normalsAngle = 90;  // as track paths have it: normals up
        path->Rebuild();
        return o;
    }
    // A jet that is never framed: only what the lock and the figures need.
    Spaceship* Jet() { return world.CreateObject("Jet")->AddComponent<Spaceship>(); }
};

TEST_F(SpaceshipTest, ClosestVertexDistanceOnAStraightPath) {
    engine::Object* track = Track("Track", {{0, 0, 0}, {30, 0, 0}}, 10);
    auto* path = track->GetComponent<engine::PathCreator>();
    ASSERT_EQ(path->NumPoints(), 4);  // x = 0, 10, 20, 30
    Spaceship* jet = Jet();
    jet->lockOnPath(*track, {0, 0, 0});

    // Vertices lie at 0, 10, 20 and 30. For x = 14 the nearest is 10, giving 10 + 4; for x = 16
    // the nearest is 20, but the point lies before it, so the count is from 10, giving 10 + 6.
    // Past the far end 35 gives 30 + 5. Before the start, -5 gives 0 + 5, so the result is 5 and
    // not negative.
    struct Case {
        float x, expected;
    };
    // Within a segment of the nearer vertex's predecessor the distance is measured from it;
    // past either end it counts forward from the nearest end vertex.
    for (Case c :
         {Case{14, 14}, Case{16, 16}, Case{6, 6}, Case{35, 35}, Case{-5, 5}, Case{30, 30}, Case{0, 0}}) {
        SCOPED_TRACE("x = " + std::to_string(c.x));
        EXPECT_NEAR(jet->GetClosestVertexDistance({c.x, 0, 0}), c.expected, 1e-4f);
    }
}

// The track stands away from the origin, so a mix-up of world points and local vertices shows up
// as a wrong distance.
TEST_F(SpaceshipTest, ClosestVertexDistanceOfEachVertexIsItsCumulativeLength) {
    engine::Object* track =
        Track("Curve", {{0, 0, 0}, {0, 0, 100}, {60, 0, 180}, {60, 0, 300}}, 2.5f, {100, 0, -40});
    auto* path = track->GetComponent<engine::PathCreator>();
    Spaceship* jet = Jet();
    jet->lockOnPath(*track, path->GetPoint(0));
    const auto& lengths = path->path().cumulativeLengths;
    // Covers both end vertices and some between. Index 17 needs a path of at least 18 vertices,
    // which a much coarser spacing would no longer give.
    for (int i : {0, 1, 17, path->NumPoints() / 2, path->NumPoints() - 1}) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        EXPECT_NEAR(jet->GetClosestVertexDistance(path->GetPoint(i)), lengths[i], 1e-3f);
    }
}

// The jet is handed the road child, which has no PathCreator, and must find the one on its parent.
// The path starts at world (-20, 0, 0) and runs along z, so the point (-20, 0, 42) is 42 along it.
TEST_F(SpaceshipTest, LockTakesThePathOfTheNearestAncestorAndItsPlace) {
    engine::Object* track = Track("Track", {{0, 0, 0}, {0, 0, 200}}, 1, {-20, 0, 0});
    engine::Object* road = world.CreateObject("Road Mesh Holder", track);
    road->SetTag("Track");
    Spaceship* jet = Jet();
    ASSERT_EQ(jet->jumpState(), JumpState::INIT);

    jet->lockOnPath(*road, {-20, 0, 42});
    EXPECT_EQ(jet->currentPathComponent(), track->GetComponent<engine::PathCreator>());
    EXPECT_NEAR(jet->distanceOnPath(), 42, 1e-3f);
    EXPECT_EQ(jet->jumpState(), JumpState::LOCKED);
    EXPECT_EQ(jet->shiftState(), ShiftState::LOCKED);
}

TEST_F(SpaceshipTest, LockedJetSitsUprightWithItsRightAcrossTheRoad) {
    // A curve flat in x-z: the road's surface faces world up all along it.
    engine::Object* track = Track("Curve", {{0, 0, 0}, {0, 0, 100}, {80, 0, 160}, {200, 0, 160}}, 1);
    auto* path = track->GetComponent<engine::PathCreator>();
    Spaceship* jet = Jet();
    for (int i : {0, path->NumPoints() / 3, path->NumPoints() / 2, path->NumPoints() - 2}) {
        SCOPED_TRACE("vertex " + std::to_string(i));
        // The same jet is locked again for each vertex, so a pose left over from the previous lock
        // would fail here.
        jet->lockOnPath(*track, path->GetPoint(i));
        const engine::Object& o = jet->object();
        // Read after the lock, so the forward check uses the path's direction at the distance the
        // jet itself holds.
        const float d = jet->distanceOnPath();
        EXPECT_NEAR(engine::Distance(o.up(), engine::vec3::up), 0, 1e-3f);
        EXPECT_NEAR(engine::Distance(o.forward(), path->GetDirectionAtDistance(d)), 0, 1e-3f);
        // The lane offset (jet x) must point at the neighbouring track on the right.
        EXPECT_NEAR(
            engine::Distance(o.right(), engine::Normalized(engine::Cross(engine::vec3::up, o.forward()))), 0,
            1e-3f);
    }
}

// The failed lock must leave the jet as it was, with no path and still in INIT. TearDown applies
// here too, so the refusal has to be the exception alone, without an error line in the log.
TEST_F(SpaceshipTest, LockOntoAnObjectWithoutAPathIsAnAuthoringError) {
    engine::Object* stray = world.CreateObject("Stray");
    Spaceship* jet = Jet();
    EXPECT_THROW(jet->lockOnPath(*stray, {0, 0, 0}), engine::AuthoringError);
    EXPECT_EQ(jet->currentPathComponent(), nullptr);
    EXPECT_EQ(jet->jumpState(), JumpState::INIT);
}

TEST_F(SpaceshipTest, PathEndIsReachedAtTheFullLength) {
    engine::Object* track = Track("Track", {{0, 0, 0}, {0, 0, 50}}, 1);
    Spaceship* jet = Jet();
    // Without a path there is no end to reach, so even a huge distance answers false.
    EXPECT_FALSE(jet->HasReachedPathEnd(1e6f));  // no path yet
    jet->lockOnPath(*track, {0, 0, 0});
    const float length = track->GetComponent<engine::PathCreator>()->length();
    EXPECT_FALSE(jet->HasReachedPathEnd(length - 0.01f));
    EXPECT_TRUE(jet->HasReachedPathEnd(length));
    EXPECT_TRUE(jet->HasReachedPathEnd(2 * length));
}

TEST(SpaceshipFigures, DistanceInUnitsRoundsTenthsHalfToEven) {
    struct Case {
        float distance;
        int units;
    };
    // Tenths that fall on a half go to the even neighbour: 25 is 2.5 and gives 2, 35 is 3.5 and
    // gives 4, 45 is 4.5 and gives 4. Rounding halves up would turn 25 into 3 and 45 into 5.
    for (Case c : {Case{25, 2}, Case{35, 4}, Case{15, 2}, Case{14.9f, 1}, Case{0, 0}, Case{1849.6f, 185},
                   Case{45, 4}}) {
        SCOPED_TRACE("distance " + std::to_string(c.distance));
        EXPECT_EQ(Spaceship::DistanceInUnits(c.distance), c.units);
    }
}

TEST(SpaceshipFigures, BoostDrainIsAWholeQuotientAndZeroWithoutBoost) {
    struct Case {
        int boostRate;
        float drain;
    };
    // The drain is 100 divided by boostRate in whole numbers: 3 gives 33, and 101 gives 0. A rate
    // of 0 must give 0 and not divide. Whole results are exact in a float, so EXPECT_EQ is enough.
    for (Case c : {Case{3, 33}, Case{2, 50}, Case{5, 20}, Case{0, 0}, Case{101, 0}, Case{100, 1}}) {
        SCOPED_TRACE("boostRate " + std::to_string(c.boostRate));
        Spaceship jet;
        jet.boostRate = c.boostRate;
        EXPECT_EQ(jet.GetBoostDepletionRate(), c.drain);
    }
}

TEST(SpaceshipFigures, FuelDrainIsCruiseSpeedPerMileageInHundreds) {
    struct Case {
        float cruiseSpeed;
        int mileage;
        float drain;
    };
    // Here the fraction is kept: 140 / 5000 * 100 is 2.8, and the second case is about 3.33 where
    // a whole quotient would be 3.
    for (Case c : {Case{80, 2000, 4}, Case{100, 3000, 100.0f / 3000 * 100}, Case{140, 5000, 2.8f}}) {
        SCOPED_TRACE("mileage " + std::to_string(c.mileage));
        Spaceship jet;
        jet.cruiseSpeed = c.cruiseSpeed;
        jet.mileage = c.mileage;
        EXPECT_FLOAT_EQ(jet.GetFuelDepletionRate(), c.drain);
    }
}

}  // namespace
}  // namespace game
