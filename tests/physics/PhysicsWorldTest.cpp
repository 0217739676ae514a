// The Bullet world on its own: trigger pairs, where contact begins, closest points, rigid bodies.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Builds small worlds of boxes, meshes and rigid bodies, steps them at a fixed time step and
// checks what the world reports. Collider tests place a body, step, then read the pairs, because
// overlap is worked out in the step and not when a body is moved. The fixture's Step also adds up
// the newly entered contacts, so a test can tell one lasting contact from repeated entries.
// Closest point tests need no step and compare against hand-worked points or a separate brute
// force search. Rigid body tests set velocity, torque or drag, run a known number of steps and
// compare with the formula for that time.
constexpr float kDt = 0.02f;

// A flat grid of triangles in x-z at height y, cells of one unit.
std::shared_ptr<CollisionMesh> Grid(int cellsX, int cellsZ, float y = 0) {
    auto m = std::make_shared<CollisionMesh>();
    for (int z = 0; z <= cellsZ; ++z)
        for (int x = 0; x <= cellsX; ++x) m->vertices.push_back({float(x), y, float(z)});
    // Must match the order the vertices were pushed in, x running fastest. With 10 cells in x a
    // row holds 11 vertices, so at(0, 1) is 11.
    auto at = [&](int x, int z) { return std::uint32_t(z * (cellsX + 1) + x); };
    for (int z = 0; z < cellsZ; ++z)
        for (int x = 0; x < cellsX; ++x) {
            // Both triangles of a cell share the diagonal from (x, z + 1) to (x + 1, z) and are
            // wound so that their normals point to +y.
            m->indices.insert(m->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            m->indices.insert(m->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    return m;
}

// Closest point on a triangle by a different route than the engine's: the plane projection when
// it falls inside, else the nearest of the three edges.
Vec3 ReferenceClosest(Vec3 p, Vec3 a, Vec3 b, Vec3 c) {
    // Clamping t to 0..1 keeps the result between the end points. The segment must have some
    // length, or the division has a zero divisor.
    auto onSegment = [](Vec3 p, Vec3 s, Vec3 e) {
        Vec3 d = e - s;
        float t = Clamp01(Dot(p - s, d) / Dot(d, d));
        return s + d * t;
    };
    Vec3 n = Normalized(Cross(b - a, c - a));
    // Dropping the distance along n is a true projection only because n has unit length.
    Vec3 q = p - n * Dot(p - a, n);
    // Each cross product points along n when q lies on the inner side of that edge. n comes from
    // the same vertex order, so the test holds for either winding, and a point exactly on an edge
    // counts as inside.
    bool inside = Dot(Cross(b - a, q - a), n) >= 0 && Dot(Cross(c - b, q - b), n) >= 0 &&
                  Dot(Cross(a - c, q - c), n) >= 0;
    if (inside) return q;
    // With the projection outside, the nearest point of the triangle lies on its border, so the
    // three edges are enough.
    Vec3 best = onSegment(p, a, b);
    for (Vec3 e : {onSegment(p, b, c), onSegment(p, c, a)})
        if (Distance(p, e) < Distance(p, best)) best = e;
    return best;
}

// Sets only the kind, trigger flag and position; all other fields keep the defaults of
// ColliderDef. Tests that need a layer, owner, rotation or scale set it on the result.
ColliderDef Def(BodyKind kind, bool trigger, Vec3 position = {0, 0, 0}) {
    ColliderDef d;
    d.kind = kind;
    d.trigger = trigger;
    d.placement.position = position;
    return d;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own world and a zero
// count.
class PhysicsWorldTest : public ::testing::Test {
protected:
    PhysicsWorld world;
    // Running total over the calls to Step() below. Calling world.Step directly leaves it
    // unchanged.
    int entries = 0;

    void Step() {
        world.Step(kDt);
        // The list covers the latest step alone, so it has to be added up after each one.
        entries += int(world.enteredContacts().size());
    }
    // Replaces the whole placement, so rotation and scale go back to identity and one. For
    // colliders only: SetPlacement fails on a rigid body.
    void MoveTo(BodyId id, Vec3 p) { world.SetPlacement(id, {p, kIdentity, vec3::one}); }
};

TEST_F(PhysicsWorldTest, TriggerEntersOncePerEntryAndAgainAfterLeaving) {
    // Unit cube flown along x through a trigger 2 units long at x = 10, in exact quarter steps.
    BodyId jet = world.AddBox(Def(BodyKind::Kinematic, false), {0, 0, 0}, {1, 1, 1});
    BodyId gate = world.AddBox(Def(BodyKind::Static, true, {10, 0, 0}), {0, 0, 0}, {2, 2, 2});
    std::vector<float> enteredAt;
    auto fly = [&](float from, float to, float step) {
        // Comparing floats with != ends the loop only because quarter steps are exact in binary; a
        // step that misses the end value would run on. The end value itself is not visited: the
        // first flight stops at 19.75.
        for (int k = 0; from + k * step != to; ++k) {
            float x = from + k * step;
            MoveTo(jet, {x, 0, 0});
            world.Step(kDt);
            for (auto& c : world.enteredContacts()) {
                EXPECT_EQ(c.a, jet);
                EXPECT_EQ(c.b, gate);
                enteredAt.push_back(x);
            }
        }
    };
    fly(0, 20, 0.25f);
    ASSERT_EQ(enteredAt.size(), 1u);
    // At x = 8.5 the faces only meet; overlap, and the entry, come with the next step.
    EXPECT_EQ(enteredAt[0], 8.75f);
    fly(20, 0, -0.25f);
    ASSERT_EQ(enteredAt.size(), 2u);
    // On the way back the gate's far face is at x = 11 and the jet's near face at x - 0.5. They
    // meet at 11.5 and overlap one step later, at 11.25.
    EXPECT_EQ(enteredAt[1], 11.25f);
}

TEST_F(PhysicsWorldTest, StayingInsideDoesNotEnterAgainButTouchingIsKnown) {
    BodyId jet = world.AddBox(Def(BodyKind::Kinematic, true), {0, 0, 0}, {1, 1, 1});
    // The wall fills z from 0 to 1 and the jet reaches z = 0.5, so they overlap by half a unit.
    // Sliding at most 1 unit in x stays well within the wall's half width of 2.
    BodyId wall = world.AddBox(Def(BodyKind::Static, false, {0, 0, 0.5f}), {0, 0, 0}, {4, 4, 1});
    for (int i = 0; i < 50; ++i) {
        MoveTo(jet, {std::sin(i * 0.3f), 0, 0});
        Step();
        EXPECT_TRUE(world.Touching(jet, wall));
    }
    EXPECT_EQ(entries, 1);
    // The jet's front face is now at z = -0.51, clear of the wall at 0. The pair has to end here
    // for the return to count as a second entry.
    MoveTo(jet, {0, 0, -1.01f});
    Step();
    EXPECT_FALSE(world.Touching(jet, wall));
    MoveTo(jet, {0, 0, 0});
    Step();
    EXPECT_EQ(entries, 2);
}

// Contact begins where the shapes meet: box faces, or a mesh whose margin is 0.
struct GapCase {
    const char* name;
    bool mesh;
    float gap;  // between the jet's lower face and the top of the other shape
    bool touching;
};

// Takes the world and the entry count from the fixture and the gap from the parameter.
class ContactStartTest : public PhysicsWorldTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(ContactStartTest, BeginsAtZeroGap) {
    const GapCase& c = GetParam();
    // The grid runs from 0 to 10 in x and z, so the shift by -5 centres it under the jet. The box
    // floor is centred at y = -0.5 and 1 high, which puts its top at y = 0 as well.
    BodyId floor = c.mesh ? world.AddMesh(Def(BodyKind::Static, true, {-5, 0, -5}), Grid(10, 10))
                          : world.AddBox(Def(BodyKind::Static, true), {0, -0.5f, 0}, {10, 1, 10});
    ASSERT_TRUE(floor);
    BodyId jet = world.AddBox(Def(BodyKind::Kinematic, false), {0, 0, 0}, {1, 1, 1});
    // The jet's half height is 0.5, so c.gap is the height of its lower face above y = 0.
    MoveTo(jet, {0.3f, 0.5f + c.gap, 0.2f});
    Step();
    EXPECT_EQ(world.Touching(jet, floor), c.touching);
    // The jet lies over several triangles of the mesh, yet the pair of bodies counts as one entry.
    EXPECT_EQ(entries, c.touching ? 1 : 0);
}

// In the deep cases the jet's centre is at y = -0.1, below the surface. A mesh has no inside, but
// the cube still crosses it, from -0.6 to 0.4. The last argument turns the name into the test's
// suffix, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Gaps, ContactStartTest,
    ::testing::Values(GapCase{"BoxApart", false, 0.005f, false}, GapCase{"BoxOverlap", false, -0.005f, true},
                      GapCase{"BoxDeep", false, -0.6f, true}, GapCase{"MeshApart", true, 0.005f, false},
                      GapCase{"MeshOverlap", true, -0.005f, true}, GapCase{"MeshDeep", true, -0.6f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, StaticBodiesNeverPairAndLayersCanBeKeptApart) {
    BodyId a = world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1});
    BodyId b = world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1});
    Step();
    EXPECT_FALSE(world.Touching(a, b));

    world.SetLayerCollision(3, 8, false);
    ColliderDef jetDef = Def(BodyKind::Kinematic, false);
    jetDef.layer = 3;
    BodyId jet = world.AddBox(jetDef, {0, 0, 0}, {1, 1, 1});
    // The layer is changed on a body that already exists, and the next step must honour it.
    world.SetLayer(b, 8);
    Step();
    EXPECT_TRUE(world.Touching(jet, a));
    EXPECT_FALSE(world.Touching(jet, b));
    // The one entry is the jet with a. The two static bodies add none, although they coincide.
    EXPECT_EQ(entries, 1);
}

TEST_F(PhysicsWorldTest, SameOwnerNeverPairs) {
    int owner = 0;
    ColliderDef d = Def(BodyKind::Kinematic, true);
    // Both colliders carry the same address, which marks them as parts of one object.
    d.owner = &owner;
    BodyId a = world.AddBox(d, {0, 0, 0}, {1, 1, 1});
    BodyId b = world.AddBox(d, {0, 0, 0}, {1, 1, 1});
    Step();
    EXPECT_FALSE(world.Touching(a, b));
}

TEST_F(PhysicsWorldTest, EnteredContactsComeInCreationOrder) {
    // Starts far away so that no pair exists until the move, and all five gates are entered in the
    // same step.
    BodyId jet = world.AddBox(Def(BodyKind::Kinematic, false, {100, 0, 0}), {0, 0, 0}, {1, 1, 1});
    std::vector<BodyId> gates;
    for (int i = 0; i < 5; ++i)
        gates.push_back(world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1}));
    // Destroy and recreate one so slot order and creation order differ.
    world.Remove(gates[1]);
    // Keeps the expected list in creation order: the old gates 0, 2, 3 and 4, then the new one.
    gates.erase(gates.begin() + 1);
    gates.push_back(world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1}));
    MoveTo(jet, {0, 0, 0});
    Step();
    const auto& c = world.enteredContacts();
    // Has to stop the test on a mismatch, since the loop indexes gates by the size of c.
    ASSERT_EQ(c.size(), gates.size());
    for (std::size_t i = 0; i < c.size(); ++i) {
        EXPECT_EQ(c[i].a, jet);
        EXPECT_EQ(c[i].b, gates[i]);
    }
}

TEST_F(PhysicsWorldTest, RemovedBodyLeavesNoPairAndStaleIdsAreRefused) {
    BodyId jet = world.AddBox(Def(BodyKind::Kinematic, false), {0, 0, 0}, {1, 1, 1});
    BodyId gate = world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1});
    Step();
    ASSERT_TRUE(world.Touching(jet, gate));
    world.Remove(gate);
    EXPECT_FALSE(world.IsValid(gate));
    // No step has run since the removal, so Remove itself must end the pair.
    EXPECT_FALSE(world.Touching(jet, gate));
    // The slot is reused; the old id still reads as gone.
    BodyId again = world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1});
    EXPECT_EQ(again.index, gate.index);
    EXPECT_FALSE(world.IsValid(gate));
    // The jet has not moved, but the new gate is another body, so its overlap counts as a fresh
    // entry.
    Step();
    ASSERT_EQ(world.enteredContacts().size(), 1u);
    EXPECT_EQ(world.enteredContacts()[0].b, again);
    EXPECT_EQ(world.bodyCount(), 2u);
}

// An id that reaches no body of this world, or the wrong kind of body, is a clear failure,
// never a read of a removed or foreign body (the sanitizer build would see one).
TEST_F(PhysicsWorldTest, IdsOfRemovedOrForeignBodiesFailWithTheirReason) {
    BodyId gate = world.AddBox(Def(BodyKind::Static, true), {0, 0, 0}, {1, 1, 1});
    BodyId removed = world.AddBox(Def(BodyKind::Kinematic, false), {0, 0, 0}, {1, 1, 1});
    BodyId jet = world.AddRigidBody({}, {});
    world.Remove(removed);
    // Without a new body in the slot, the stale id could be refused just because the slot is
    // empty.
    world.AddBox(Def(BodyKind::Static, false), {0, 0, 0}, {1, 1, 1});  // takes the removed slot
    PhysicsWorld other;
    BodyId foreign = other.AddBox(Def(BodyKind::Static, false), {0, 0, 0}, {1, 1, 1});
    ASSERT_EQ(foreign.index, gate.index);  // same slot and generation: only the world tells them apart

    struct Case {
        const char* what;
        std::function<void()> call;
        const char* reason;
    };
    const Case cases[] = {
        {"removed", [&] { world.SetTrigger(removed, false); }, "is stale: its body was removed"},
        {"removed rigid read", [&] { world.GetPlacement(removed); }, "is stale"},
        {"another world's", [&] { world.SetPlacement(foreign, {}); }, "belongs to another physics world"},
        {"empty",
         [&] {
             world.ClosestPoint(BodyId{}, {0, 0, 0});
         },
         "an empty id"},
        {"collider as rigid body",
         [&] {
             world.SetVelocity(gate, {1, 0, 0});
         },
         "is a collider, not a rigid body"},
        {"rigid body as collider", [&] { world.SetPlacement(jet, {}); }, "is a rigid body, not a collider"},
        {"layer out of range", [&] { world.SetLayerCollision(0, 32, false); },
         "physics layer 32 is not 0 to 31"},
    };
    for (const Case& c : cases) {
        // ADD_FAILURE records the miss and carries on, so one case that does not throw leaves the
        // others to run.
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
        }
    }
    // The quiet answers.
    EXPECT_FALSE(world.IsValid(foreign));
    EXPECT_FALSE(world.IsTrigger(removed));
    EXPECT_FALSE(world.Touching(foreign, gate));
    // Must neither throw nor reach into the other world, where the body is still valid afterwards.
    world.Remove(foreign);
    EXPECT_TRUE(other.IsValid(foreign));
}

TEST_F(PhysicsWorldTest, ColliderFollowsRotationAndScale) {
    // A 1 x 1 x 10 trigger turned 90 degrees about y and scaled 2 along its length reaches x = 10.
    ColliderDef d = Def(BodyKind::Static, true);
    // The length becomes 10 * 2 = 20, so 10 to each side, and the turn lays it along x.
    d.placement = {{0, 0, 0}, AngleAxis(90, vec3::up), {1, 1, 2}};
    BodyId rail = world.AddBox(d, {0, 0, 0}, {1, 1, 10});
    BodyId probe = world.AddBox(Def(BodyKind::Kinematic, false), {0, 0, 0}, {0.2f, 0.2f, 0.2f});
    // Only reached if the scale is applied: unscaled, the rail would end at x = 5.
    MoveTo(probe, {9.8f, 0, 0});
    Step();
    EXPECT_TRUE(world.Touching(probe, rail));
    // Only missed if the turn is applied: unturned, the rail would run along z through this point.
    MoveTo(probe, {0, 0, 9.8f});
    Step();
    EXPECT_FALSE(world.Touching(probe, rail));
}

// Closest points.
struct BoxPointCase {
    const char* name;
    Vec3 query, expected;
};

class BoxClosestPointTest : public PhysicsWorldTest, public ::testing::WithParamInterface<BoxPointCase> {};

// In world space the box spans x 9 to 11, y 0 to 2 and z -2 to 2. The query (0, -3, 5) is
// therefore clamped on all three axes to (9, 0, 2), while a point inside comes back unchanged.
TEST_P(BoxClosestPointTest, ClampsToTheTurnedScaledBox) {
    // Box of size 2 x 2 x 2 centred at (0, 1, 0) locally, object at (10, 0, 0), turned 90 degrees
    // about y (local x points along world -z), scaled 2 in local x.
    ColliderDef d = Def(BodyKind::Static, true);
    d.placement = {{10, 0, 0}, AngleAxis(90, vec3::up), {2, 1, 1}};
    BodyId box = world.AddBox(d, {0, 1, 0}, {2, 2, 2});
    Vec3 p = world.ClosestPoint(box, GetParam().query);
    EXPECT_NEAR(Distance(p, GetParam().expected), 0, 1e-4f) << ToString(p);
}

INSTANTIATE_TEST_SUITE_P(Points, BoxClosestPointTest,
                         ::testing::Values(BoxPointCase{"Inside", {10.5f, 1, 1}, {10.5f, 1, 1}},
                                           BoxPointCase{"Above", {10, 5, 0}, {10, 2, 0}},
                                           BoxPointCase{"AlongScaledAxis", {10, 1, -9}, {10, 1, -2}},
                                           BoxPointCase{"Corner", {0, -3, 5}, {9, 0, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MeshPointCase {
    const char* name;
    Vec3 query, expected;
};

class MeshClosestPointTest : public PhysicsWorldTest, public ::testing::WithParamInterface<MeshPointCase> {};

// The moved triangle lies in the plane y = 1. Querying from above and below shows that the winding
// does not matter. From (4, 1, 4) the nearest point is the middle of the long edge, (2, 1, 2).
TEST_P(MeshClosestPointTest, LandsOnTheNearestTriangle) {
    // One triangle (0,0,0) (4,0,0) (0,0,4), object moved to (0, 1, 0).
    auto tri = std::make_shared<CollisionMesh>();
    tri->vertices = {{0, 0, 0}, {4, 0, 0}, {0, 0, 4}};
    tri->indices = {0, 1, 2};
    BodyId mesh = world.AddMesh(Def(BodyKind::Static, true, {0, 1, 0}), tri);
    Vec3 p = world.ClosestPoint(mesh, GetParam().query);
    EXPECT_NEAR(Distance(p, GetParam().expected), 0, 1e-4f) << ToString(p);
}

INSTANTIATE_TEST_SUITE_P(Points, MeshClosestPointTest,
                         ::testing::Values(MeshPointCase{"AboveFace", {1, 6, 1}, {1, 1, 1}},
                                           MeshPointCase{"BelowFace", {1, -3, 2}, {1, 1, 2}},
                                           MeshPointCase{"PastHypotenuse", {4, 1, 4}, {2, 1, 2}},
                                           MeshPointCase{"PastVertex", {9, 1, -3}, {4, 1, 0}},
                                           MeshPointCase{"FarAway", {-1000, 1, 1}, {0, 1, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsWorldTest, MeshClosestPointMatchesBruteForceOnAScaledBumpyMesh) {
    auto mesh = Grid(40, 40);
    // A fixed seed repeats the same mesh and queries on each run.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> bump(-0.5f, 0.5f);
    for (auto& v : mesh->vertices) v.y = bump(rng);
    ColliderDef d = Def(BodyKind::Static, true, {3, -2, 1});
    d.placement.rotation = AngleAxis(30, Normalized(Vec3(1, 2, 0)));
    d.placement.scale = {2, 1, 0.5f};
    BodyId body = world.AddMesh(d, mesh);

    auto worldVertex = [&](std::uint32_t i) {
        // Scale first, then rotation, then position; another order would put the reference
        // triangles elsewhere.
        return d.placement.position + d.placement.rotation * (d.placement.scale * mesh->vertices[i]);
    };
    std::uniform_real_distribution<float> where(-30, 100);
    for (int n = 0; n < 50; ++n) {
        Vec3 q{where(rng), where(rng) * 0.3f, where(rng)};
        Vec3 p = world.ClosestPoint(body, q);
        float best = std::numeric_limits<float>::infinity();
        for (std::size_t t = 0; t < mesh->indices.size(); t += 3)
            best = std::min(best, Distance(q, ReferenceClosest(q, worldVertex(mesh->indices[t]),
                                                               worldVertex(mesh->indices[t + 1]),
                                                               worldVertex(mesh->indices[t + 2]))));
        // Compares distances and not points, because two triangles may be equally near and either
        // answer is right.
        EXPECT_NEAR(Distance(p, q), best, 1e-3f) << ToString(q);
    }
}

// Rigid bodies.
class RigidBodyTest : public PhysicsWorldTest {
protected:
    // Makes a unit cube collider and a rigid body at the same place, so the cube is centred on the
    // body. Both carry the same owner. The id returned is the rigid body's, the one the velocity
    // and torque calls need.
    BodyId Body(bool gravity, float drag = 0, float angularDrag = 0) {
        RigidBodyDef def;
        def.useGravity = gravity;
        def.drag = drag;
        def.angularDrag = angularDrag;
        def.placement.position = {0, 100, 0};
        int owner = 0;
        def.owner = &owner;
        ColliderDef c = Def(BodyKind::Kinematic, false, def.placement.position);
        c.owner = &owner;
        BodyId shape = world.AddBox(c, {0, 0, 0}, {1, 1, 1});
        return world.AddRigidBody(def, std::span<const BodyId>(&shape, 1));
    }
};

TEST_F(RigidBodyTest, MovesAndSpinsAsGivenWithoutGravity) {
    BodyId b = Body(false);
    world.SetVelocity(b, {4, 2, 16});
    world.SetAngularVelocity(b, {0, 1.5f, 0});
    for (int i = 0; i < 50; ++i) Step();  // one second
    Placement p = world.GetPlacement(b);
    EXPECT_NEAR(Distance(p.position, Vec3(4, 102, 16)), 0, 1e-3f);
    // One second at 1.5 radians per second is about 85.9 degrees.
    EXPECT_NEAR(Angle(p.rotation, kIdentity), 1.5f * kRad2Deg, 0.05f);
    EXPECT_NEAR(Distance(world.GetVelocity(b), Vec3(4, 2, 16)), 0, 1e-4f);
}

TEST_F(RigidBodyTest, FallsUnderGravityOnceSwitchedOn) {
    BodyId b = Body(false);
    world.SetVelocity(b, {0, 0, 10});
    for (int i = 0; i < 25; ++i) Step();
    EXPECT_NEAR(world.GetPlacement(b).position.y, 100, 1e-4f);
    world.SetUseGravity(b, true);
    for (int i = 0; i < 50; ++i) Step();
    // Bullet integrates velocity first, so after n steps the drop is g dt^2 n(n+1)/2.
    float n = 50, g = 9.81f;
    // For 50 steps this gives a drop of about 5.003, against 4.905 from g t^2 / 2. The tolerance
    // of 0.01 tells the two apart.
    EXPECT_NEAR(world.GetPlacement(b).position.y, 100 - g * kDt * kDt * n * (n + 1) / 2, 1e-2f);
    EXPECT_NEAR(world.GetVelocity(b).y, -g, 1e-3f);
    // Gravity leaves z alone: 75 steps are 1.5 seconds, at 10 units per second.
    EXPECT_NEAR(world.GetPlacement(b).position.z, 15, 1e-3f);
}

TEST_F(RigidBodyTest, TorqueActsForOneStepOnly) {
    BodyId b = Body(false);
    world.AddTorque(b, {0, 1, 0});
    Step();
    // Unit cube of mass 1: inertia 1/6 about each axis.
    float w = world.GetAngularVelocity(b).y;
    // Torque 1 over inertia 1/6 is an acceleration of 6, which gives 0.12 after one step of 0.02.
    // Were the torque kept, ten more steps would raise it to 1.32.
    EXPECT_NEAR(w, 6 * kDt, 1e-4f);
    for (int i = 0; i < 10; ++i) Step();
    EXPECT_NEAR(world.GetAngularVelocity(b).y, w, 1e-5f);
}

TEST_F(RigidBodyTest, DragDecaysSpeedExponentially) {
    BodyId b = Body(false, 0.5f, 2.0f);
    world.SetVelocity(b, {10, 0, 0});
    world.SetAngularVelocity(b, {0, 1, 0});
    for (int i = 0; i < 100; ++i) Step();  // two seconds
    // Drag 0.5 over two seconds gives exp(-1), so about 3.679. Multiplying by 1 - drag * dt in
    // each step would give about 3.660, outside the tolerance.
    EXPECT_NEAR(world.GetVelocity(b).x, 10 * std::exp(-1.0f), 1e-3f);
    EXPECT_NEAR(world.GetAngularVelocity(b).y, std::exp(-4.0f), 1e-3f);
}

TEST_F(RigidBodyTest, SolidShapeRestsOnAStaticFloor) {
    // Not a trigger, so it holds the body up. Its top is at y = 0, and the cube's centre comes to
    // rest half a unit above.
    world.AddBox(Def(BodyKind::Static, false), {0, -0.5f, 0}, {100, 1, 100});
    RigidBodyDef def;
    def.useGravity = true;
    def.placement.position = {0, 3, 0};
    int owner = 0;
    def.owner = &owner;
    ColliderDef c = Def(BodyKind::Kinematic, false, def.placement.position);
    c.owner = &owner;
    BodyId shape = world.AddBox(c, {0, 0, 0}, {1, 1, 1});
    BodyId b = world.AddRigidBody(def, std::span<const BodyId>(&shape, 1));
    // Four seconds, while the fall of 2.5 units takes about 0.7, so the body has time to settle.
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_NEAR(world.GetPlacement(b).position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace engine
