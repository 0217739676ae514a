// Colliders and rigid bodies in a real world stepping frames: trigger entries as the game sees
// them, closest points, a jet's body handed to physics, and objects leaving physics.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"

namespace engine {
namespace {

constexpr float kDt = 0.02f;  // one fixed step per frame

// Writes down every trigger entry its object sees, and can act on it.
class TriggerLog final : public Component {
public:
    STARLANE_COMPONENT(TriggerLog);
    std::vector<std::string> entered;  // names of the touched colliders' objects
    std::function<void(Collider&)> onEnter;

    void OnTriggerEntered(Collider& other) override {
        entered.push_back(other.object().name());
        if (onEnter) onEnter(other);
    }
};

// Game code placing its object every frame, as the jet does while it flies.
class Mover final : public Component {
public:
    STARLANE_COMPONENT(Mover);
    Vec3 velocity{0, 0, 0};

protected:
    void OnUpdate() override { object().Translate(velocity * Time::deltaTime()); }
};

class PhysicsComponentTest : public ::testing::Test {
protected:
    World world;
    LogCapture log;

    void TearDown() override { EXPECT_EQ(log.ErrorCount(), 0); }

    Object* Box(const std::string& name, Vec3 position, Vec3 size, bool trigger) {
        Object* o = world.CreateObject(name);
        o->SetPosition(position);
        auto* c = o->AddComponent<BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return o;
    }
    Object* Jet(Vec3 position, Vec3 velocity) {
        Object* o = Box("Jet", position, {1, 1, 1}, true);
        o->AddComponent<Mover>()->velocity = velocity;
        auto* rb = o->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
};

TEST_F(PhysicsComponentTest, EntersOncePerEntryOnBothSides) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 10});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Object* gate = Box("Gate", {0, 0, 10}, {4, 4, 2}, false);
    auto* gateLog = gate->AddComponent<TriggerLog>();
    Frames(150);  // 15 units in and out again at z = 10
    EXPECT_EQ(jetLog->entered, std::vector<std::string>{"Gate"});
    EXPECT_EQ(gateLog->entered, std::vector<std::string>{"Jet"});

    // Back through the gate: a new entry.
    jet->GetComponent<Mover>()->velocity = {0, 0, -10};
    Frames(150);
    EXPECT_EQ(jetLog->entered, (std::vector<std::string>{"Gate", "Gate"}));
    EXPECT_EQ(gateLog->entered, (std::vector<std::string>{"Jet", "Jet"}));
}

TEST_F(PhysicsComponentTest, EntryComesWithTheFirstStepThatOverlaps) {
    // The jet's front face reaches the gate's back face (z = 9) after 85 frames at 0.1 a frame;
    // the step after the frame that overlaps reports it.
    Object* jet = Jet({0, 0, 0}, {0, 0, 5});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Box("Gate", {0, 0, 10}, {4, 4, 2}, true);
    int frame = 0;
    while (jetLog->entered.empty() && frame < 200) {
        world.Frame(kDt);
        ++frame;
    }
    // Placed in frame k's update at z = 0.1 k; overlap needs z > 8.5, seen in frame k + 1's step.
    EXPECT_GE(frame, 86);
    EXPECT_LE(frame, 87);
}

TEST_F(PhysicsComponentTest, NoContactsWhileTimeStands) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Box("Gate", {0, 0, 10}, {4, 4, 2}, false);
    Frames(2);
    world.SetTimeScale(0);
    jet->SetPosition({0, 0, 10});
    Frames(20);
    EXPECT_TRUE(jetLog->entered.empty());
    world.SetTimeScale(1);
    Frames(1);
    EXPECT_EQ(jetLog->entered, std::vector<std::string>{"Gate"});
}

TEST_F(PhysicsComponentTest, SolidPairsAndStaticPairsReportNothing) {
    Object* a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
    Box("B", {0, 0, 0}, {2, 2, 2}, true);
    auto* aLog = a->AddComponent<TriggerLog>();
    Object* jet = Jet({20, 0, 0}, {0, 0, 0});
    jet->GetComponent<BoxCollider>()->isTrigger = false;
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Object* wall = Box("Wall", {20, 0, 0}, {2, 2, 2}, false);
    auto* wallLog = wall->AddComponent<TriggerLog>();
    Frames(3);
    EXPECT_TRUE(aLog->entered.empty());    // two static triggers
    EXPECT_TRUE(jetLog->entered.empty());  // two solids
    EXPECT_TRUE(wallLog->entered.empty());
}

TEST_F(PhysicsComponentTest, ContactsDispatchInTheOrderCollidersWereMade) {
    Object* jet = Jet({0, 0, -10}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    for (const char* name : {"C", "A", "B"}) Box(name, {0, 0, 0}, {2, 2, 2}, true);
    Frames(1);
    jet->SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(jetLog->entered, (std::vector<std::string>{"C", "A", "B"}));
}

// Ways an object leaves physics while touching: after each, no further callback, and a return
// while still overlapping counts as a new entry.
struct LeaveCase {
    const char* name;
    void (*leave)(World&, Object& gate);
    void (*back)(World&, Object& gate);  // null: gone for good
};

class LeavePhysicsTest : public PhysicsComponentTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavePhysicsTest, LeavesNoStalePair) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Object* gate = Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    Frames(2);
    ASSERT_EQ(jetLog->entered.size(), 1u);
    GetParam().leave(world, *gate);
    Frames(5);
    EXPECT_EQ(jetLog->entered.size(), 1u);
    if (GetParam().back) {
        GetParam().back(world, *gate);
        Frames(2);
        EXPECT_EQ(jetLog->entered.size(), 2u);
    } else {
        EXPECT_EQ(world.GetSubsystem<PhysicsSystem>().physics().bodyCount(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavePhysicsTest,
    ::testing::Values(LeaveCase{"Destroyed", [](World& w, Object& g) { w.Destroy(&g); }, nullptr},
                      LeaveCase{"Deactivated", [](World&, Object& g) { g.SetActive(false); },
                                [](World&, Object& g) { g.SetActive(true); }},
                      LeaveCase{"ColliderDisabled",
                                [](World&, Object& g) { g.GetComponent<BoxCollider>()->SetEnabled(false); },
                                [](World&, Object& g) { g.GetComponent<BoxCollider>()->SetEnabled(true); }},
                      LeaveCase{"ColliderRemoved",
                                [](World& w, Object& g) { w.Destroy(g.GetComponent<BoxCollider>()); },
                                nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsComponentTest, HandlerSwitchingAnObjectOffStopsItsPendingCallbacks) {
    // Two gates entered in the same step; the first entry switches the second gate off.
    Object* jet = Jet({0, 0, -10}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Object* first = Box("First", {0, 0, 0}, {2, 2, 2}, true);
    Object* second = Box("Second", {0, 0, 0}, {2, 2, 2}, true);
    auto* secondLog = second->AddComponent<TriggerLog>();
    jetLog->onEnter = [&](Collider& other) {
        if (&other.object() == first) second->SetActive(false);
    };
    Frames(1);
    jet->SetPosition({0, 0, 0});
    Frames(3);
    EXPECT_EQ(jetLog->entered, std::vector<std::string>{"First"});
    EXPECT_TRUE(secondLog->entered.empty());
}

TEST_F(PhysicsComponentTest, DisabledComponentsGetNoCallback) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    jetLog->SetEnabled(false);
    Box("Gate", {0, 0, 0}, {2, 2, 2}, true);
    Frames(3);
    EXPECT_TRUE(jetLog->entered.empty());
}

TEST_F(PhysicsComponentTest, CollidersFollowTheirParentsPlacementAndScale) {
    // A child box of size 1 under a parent scaled 10 along x and turned 90 degrees about y:
    // it spans world z from -5 to 5 at x = 20.
    Object* parent = world.CreateObject("Rail");
    parent->SetLocalScale({10, 1, 1});
    parent->SetRotation(AngleAxis(90, vec3::up));
    Object* rail = world.CreateObject("RailCollider", parent);
    rail->AddComponent<BoxCollider>()->isTrigger = true;
    parent->SetPosition({20, 0, 0});
    Object* jet = Jet({20, 0, 4.6f}, {0, 0, 0});
    jet->GetComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Frames(2);
    EXPECT_EQ(jetLog->entered, std::vector<std::string>{"RailCollider"});
    jet->SetPosition({20, 0, 5.5f});
    Frames(2);
    jet->SetPosition({20, 0, 4.6f});
    Frames(2);
    EXPECT_EQ(jetLog->entered.size(), 2u);
}

// A road piece along z: a strip 4 wide and 40 long bent upwards at the far end.
std::shared_ptr<CollisionMesh> Road() {
    auto m = std::make_shared<CollisionMesh>();
    for (int z = 0; z <= 40; ++z) {
        float y = z > 20 ? (z - 20) * 0.5f : 0;
        m->vertices.push_back({-2, y, float(z)});
        m->vertices.push_back({2, y, float(z)});
    }
    for (std::uint32_t z = 0; z < 40; ++z) {
        std::uint32_t a = 2 * z;
        m->indices.insert(m->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
    }
    return m;
}

TEST_F(PhysicsComponentTest, MeshRoadLocksTheJetAndAnswersClosestPoints) {
    Object* road = world.CreateObject("Road Mesh Holder");
    road->SetPosition({100, 0, 0});
    auto* mesh = road->AddComponent<MeshCollider>();
    mesh->isTrigger = true;
    mesh->SetMesh(Road());
    Object* jet = Jet({100, 0.6f, -5}, {0, 0, 10});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    Frames(10);
    EXPECT_TRUE(jetLog->entered.empty());  // 0.1 above the road, still before it
    jet->SetPosition({100, 0.45f, 2});
    Frames(2);
    EXPECT_EQ(jetLog->entered, std::vector<std::string>{"Road Mesh Holder"});

    // Exact on the triangles: above the flat part straight down, over the ramp onto its slope.
    EXPECT_NEAR(Distance(mesh->ClosestPoint({101, 3, 10}), Vec3(101, 0, 10)), 0, 1e-4f);
    Vec3 onRamp = mesh->ClosestPoint({100, 10, 30});
    Vec3 slope = Normalized(Vec3(0, 0.5f, 1));
    Vec3 normal = Cross(slope, vec3::right);  // up and back
    EXPECT_NEAR(Dot(onRamp - Vec3(100, 0, 20), normal), 0, 1e-4f);
    EXPECT_NEAR(Dot(Vec3(100, 10, 30) - onRamp, slope), 0, 1e-3f);
}

TEST_F(PhysicsComponentTest, BoxFittedToTheRoadMeshBounds) {
    auto flat = std::make_shared<CollisionMesh>();
    // A straight road: 4 wide, 3 deep below its surface, 50 long.
    flat->vertices = {{-2, 0, 0}, {2, 0, 0}, {-2, -3, 50}, {2, 0, 50}};
    flat->indices = {0, 2, 1, 1, 2, 3};
    Object* road = world.CreateObject("Road Mesh Holder");
    auto* box = road->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->FitTo(*flat);
    EXPECT_EQ(box->centre, Vec3(0, -1.5f, 25));
    EXPECT_EQ(box->size, Vec3(4, 3, 50));
    Frames(1);
    EXPECT_NEAR(Distance(box->ClosestPoint({0, 5, 25}), Vec3(0, 0, 25)), 0, 1e-5f);
    EXPECT_NEAR(Distance(box->ClosestPoint({9, -1, 60}), Vec3(2, -1, 50)), 0, 1e-5f);
    EXPECT_EQ(box->ClosestPoint({1, -1, 10}), Vec3(1, -1, 10));
}

TEST_F(PhysicsComponentTest, JetHandedToPhysicsFallsAsGiven) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 40});
    jet->SetRotation(AngleAxis(90, vec3::up));  // flying along world +x in its own +z
    jet->GetComponent<Mover>()->velocity = {40, 0, 0};
    auto* rb = jet->GetComponent<Rigidbody>();
    Frames(50);
    EXPECT_NEAR(jet->position().x, 40, 1e-3f);  // game code moved it; physics left it alone
    EXPECT_FALSE(rb->simulated());

    // Lost: the motion is given in the jet's own axes, then physics takes over.
    jet->GetComponent<Mover>()->SetEnabled(false);
    Vec3 start = jet->position();
    Quat rot = jet->rotation();
    rb->SetVelocity(rot * Vec3(0, -5, 20));
    rb->SetAngularVelocity(rot * Vec3(0, 0, 2));
    rb->useGravity = true;
    rb->isKinematic = false;
    const int n = 50;
    Frames(n);
    EXPECT_TRUE(rb->simulated());
    float g = 9.81f, t = n * kDt;
    Vec3 expected = start + rot * Vec3(0, 0, 20) * t;
    expected.y = start.y - 5 * t - g * kDt * kDt * n * (n + 1) / 2;
    EXPECT_NEAR(Distance(jet->position(), expected), 0, 0.02f) << ToString(jet->position());
    EXPECT_NEAR(rb->velocity().y, -5 - g * t, 1e-3f);
    // Spun about its forward axis by 2 rad/s, with the default angular drag.
    EXPECT_NEAR(Magnitude(rb->angularVelocity()), 2 * std::exp(-0.05f * t), 1e-3f);
    EXPECT_NEAR(Dot(jet->forward(), rot * vec3::forward), 1, 1e-3f);
}

TEST_F(PhysicsComponentTest, CrashTorqueActsForOneStepWithoutGravity) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 0});
    auto* rb = jet->GetComponent<Rigidbody>();
    rb->angularDrag = 0;
    rb->isKinematic = false;
    rb->SetVelocity({4, 2, 16});
    rb->AddTorque({20, -160, 0});
    Frames(1);
    // Unit cube of mass 1: inertia 1/6 about each axis.
    Vec3 w = rb->angularVelocity();
    EXPECT_NEAR(Distance(w, Vec3(20, -160, 0) * 6.0f * kDt), 0, 1e-3f);
    Frames(10);
    EXPECT_NEAR(Distance(rb->angularVelocity(), w), 0, 1e-3f);
    EXPECT_NEAR(Distance(jet->position(), Vec3(4, 2, 16) * 11.0f * kDt), 0, 1e-3f);
}

TEST_F(PhysicsComponentTest, SimulatedBodyStillReportsTriggers) {
    Object* jet = Jet({0, 0, 0}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    auto* rb = jet->GetComponent<Rigidbody>();
    Box("Mine", {0, 0, 10}, {2, 2, 2}, true);
    rb->isKinematic = false;
    rb->SetVelocity({0, 0, 10});
    Frames(150);
    EXPECT_EQ(jetLog->entered, std::vector<std::string>{"Mine"});
}

TEST_F(PhysicsComponentTest, TemplateClonesShareTheMeshAndKeepDesignerValues) {
    Object* original = world.CreateObject("Track");
    auto* mc = original->AddComponent<MeshCollider>();
    mc->isTrigger = true;
    mc->SetMesh(Road());
    Object* clone = world.Instantiate(*original, {0, 0, 100}, kIdentity);
    auto* cc = clone->GetComponent<MeshCollider>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->mesh, mc->mesh);
    EXPECT_TRUE(cc->isTrigger);
    Frames(1);
    EXPECT_TRUE(cc->inPhysics());
    EXPECT_NEAR(Distance(cc->ClosestPoint({0, 5, 110}), Vec3(0, 0, 110)), 0, 1e-4f);
}

TEST_F(PhysicsComponentTest, PersistentJetMeetsOnlyTheNewScenesColliders) {
    RegisterPhysicsComponents();
    auto root = std::filesystem::path(STARLANE_TEST_TMP) / "physics-content";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Next.json") << R"({"objects": [
        {"name": "New Gate", "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2]}]}]})";
    content::SetRoot(root);

    Object* jet = Jet({0, 0, 0}, {0, 0, 0});
    auto* jetLog = jet->AddComponent<TriggerLog>();
    world.MarkPersistent(jet);
    Box("Old Gate", {0, 0, 0}, {2, 2, 2}, true);
    Frames(2);
    world.LoadSceneNow("Next");
    Frames(3);
    content::SetRoot({});
    EXPECT_EQ(jetLog->entered, (std::vector<std::string>{"Old Gate", "New Gate"}));
    EXPECT_EQ(world.GetSubsystem<PhysicsSystem>().physics().bodyCount(), 2u);
}

TEST_F(PhysicsComponentTest, LoadsFromSceneFiles) {
    RegisterPhysicsComponents();
    Json doc = Json::parse(R"({"objects": [
        {"name": "Stopper", "position": [0, 0, 5], "components": [
            {"type": "BoxCollider", "isTrigger": true, "centre": [0, 1, 0], "size": [4, 2, 1]}]},
        {"name": "Ramp", "components": [
            {"type": "MeshCollider", "isTrigger": true,
             "mesh": {"vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "indices": [0, 1, 2]}}]},
        {"name": "Jet", "components": [
            {"type": "Rigidbody", "mass": 2, "drag": 0.5, "useGravity": false, "isKinematic": true}]}
    ]})");
    auto roots = SceneBuilder::BuildScene(doc, "test scene");
    ASSERT_EQ(roots.size(), 3u);
    auto* box = roots[0]->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->centre, Vec3(0, 1, 0));
    EXPECT_EQ(box->size, Vec3(4, 2, 1));
    auto* mesh = roots[1]->GetComponent<MeshCollider>();
    ASSERT_NE(mesh, nullptr);
    ASSERT_TRUE(mesh->mesh);
    EXPECT_EQ(mesh->mesh->triangleCount(), 1u);
    auto* rb = roots[2]->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass, 2);
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);

    Json bad = Json::parse(R"({"objects": [{"name": "Ramp", "components": [
        {"type": "MeshCollider", "mesh": {"vertices": [[0, 0, 0]], "indices": [0, 1, 2]}}]}]})");
    EXPECT_THROW(SceneBuilder::BuildScene(bad, "bad scene"), ContentError);
}

}  // namespace
}  // namespace engine
