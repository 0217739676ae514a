/*
 * Checks what a track object has built under itself one frame after its scene is loaded: road,
 * stoppers, particle line and glow, with their places in the world. A temporary folder receives
 * copies of the templates and a scene written from a string, and the content root points at it
 * while the test runs. Root and template library are shared by the whole process, so the helper
 * resets both at its end. A further second of frames then has to pass without a logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TrackFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/track/TrackPath.h"

using namespace engine;
using test::kTol;

namespace {

// A throwaway content folder holding the game's own track templates and a scene from a string.
class TrackContent {
public:
    // Must be created inside a running test: the folder takes the test's name, and GoogleTest
    // returns null for the current test outside one.
    TrackContent() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(STARLANE_TEST_TMP) / "track-content" / info->name();
        // copy_file below refuses to overwrite, so files left by an earlier run have to go first,
        // or the constructor would throw.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "scenes");
        std::filesystem::create_directories(root_ / "templates");
        for (const char* name : {"Track", "Stopper", "ParticleLine"})
            std::filesystem::copy_file(
                std::filesystem::path(STARLANE_CONTENT_DIR) / "templates" / (std::string(name) + ".json"),
                root_ / "templates" / (std::string(name) + ".json"));
        content::SetRoot(root_);
        TemplateLibrary::Get().Clear();
    }
    ~TrackContent() {
        content::SetRoot({});
        TemplateLibrary::Get().Clear();
    }
    void Scene(const std::string& name, const std::string& json) {
        // The stream is a temporary, closed at the end of this statement, so the scene is complete
        // on disk before a test loads it.
        std::ofstream(root_ / "scenes" / (name + ".json")) << json;
    }

private:
    std::filesystem::path root_;
};

}  // namespace

TEST(TrackScene, StraightTrackFromTheTemplateIsBuiltUnderItsObject) {
    test::RegisterAll();
    // Declared before the world, so it is destroyed after it and the world does not outlive its
    // content root.
    TrackContent content;
    content.Scene("Strip", R"({"objects": [
      {"template": "Track", "name": "Track 1", "position": [20, 0, 5], "rotation": [0, 90, 0],
       "components": [{"type": "PathCreator", "controlPoints": [[0, 0, 0], [0, 0, 120]]}]}
    ]})");
    LogCapture log;
    World world;
    world.LoadSceneNow("Strip");
    world.Frame(1.0f / 60);

    Object* track = world.FindPath("Track 1");
    ASSERT_NE(track, nullptr);
    auto* pc = track->GetComponent<PathCreator>();
    auto* tp = track->GetComponent<game::TrackPath>();
    ASSERT_TRUE(pc && tp);
    EXPECT_EQ(tp->pathComponent.get(), pc);

    // The jet flies upright along the template's paths: its up follows the path's normals.
    const Quat flight = pc->GetRotationAtDistance(60, EndOfPathInstruction::Stop);
    // The 90 degree turn about y carries local +z, the path's direction, onto world +x and leaves
    // up alone.
    EXPECT_TRUE(test::Near(flight * vec3::up, vec3::up, kTol)) << "jet up";
    EXPECT_TRUE(test::Near(flight * vec3::forward, vec3::right, kTol)) << "jet forward";

    Object* road = track->FindChild("Road Mesh Holder");
    ASSERT_NE(road, nullptr);
    EXPECT_EQ(tp->trackMeshHolder.get(), road);
    EXPECT_EQ(road->tag(), "Track");
    EXPECT_EQ(road->layer(), 8);
    auto* box = road->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(test::Near(box->size, {4, 3, 120}, kTol)) << "road box";
    // Turned with the track: the road runs along world +x from the track's position.
    EXPECT_TRUE(test::Near(road->TransformPoint(box->centre), {20 + 60, -1.5f, 5}, kTol))
        << "road box centre in the world";

    Object* thin = track->FindChild("Particle Mesh");
    ASSERT_NE(thin, nullptr);
    EXPECT_EQ(tp->particleTrackMeshHolder.get(), thin);
    auto* line = tp->particleLine.get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->parent(), track);
    auto* emitter = line->GetComponent<ParticleSystem>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_NEAR(emitter->rateOverTime, 6, 1e-3f);
    EXPECT_TRUE(emitter->isPlaying());

    Object* first = track->FindChild("First Stopper");
    Object* last = track->FindChild("Last Stopper");
    ASSERT_TRUE(first && last);
    EXPECT_TRUE(test::Near(first->position(), {20, 0, 5}, kTol)) << "first stopper";
    // The path is 120 long and runs along +x, so its end lies at 20 + 120 = 140.
    EXPECT_TRUE(test::Near(last->position(), {140, 0, 5}, kTol)) << "last stopper";
    EXPECT_EQ(first->tag(), "Track Stopper");
    ASSERT_NE(last->FindChild("Sparks"), nullptr);
    EXPECT_FALSE(last->FindChild("Sparks")->activeSelf());
    EXPECT_TRUE(first->GetComponent<BoxCollider>()->isTrigger);

    // Its lane glow: drawn, with nothing to touch.
    Object* glow = track->FindChild("Lane Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_NE(glow->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(glow->GetComponent<Collider>(), nullptr);

    // Exactly the six objects the track builds, and nothing left at the top of the scene.
    EXPECT_EQ(track->childCount(), 6u);
    EXPECT_EQ(world.rootCount(), 1u);
    // The road was found with this tag above, so a count of one leaves no room for a second object
    // with it.
    EXPECT_EQ(test::CountTagged(*track, "Track"), 1);

    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(log.ErrorCount(), 0) << (log.texts().empty() ? "" : log.texts().back());
}
