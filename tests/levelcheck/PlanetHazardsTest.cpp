// Every hazard placed on a planet can be met: some way of flying, from a track a jet can get
// onto from the stations' starts, runs into it. Each planet is read as its main menu leaves it,
// with the jet the player starts there.

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/level/Level.h"
#include "game/level/LevelController.h"
#include "game/progress/PlayerData.h"
#include "game/ship/Spaceship.h"
#include "tests/level/SavedGame.h"
#include "tests/support/RealContent.h"
#include "tests/support/Registration.h"
#include "tools/levelcheck/HazardReach.h"

namespace test {
namespace {

constexpr float kDt = 1.0f / 60;

class PlanetHazards : public ::testing::TestWithParam<int> {
protected:
    engine::LogCapture log;
    RealContent content;
    // Held by pointer so that the folder is made in SetUp and given up at a chosen point in
    // TearDown.
    std::unique_ptr<SavedGame> save;
    std::unique_ptr<engine::World> world;

    static void SetUpTestSuite() {
        RegisterStandInArt();
        RegisterAllComponents();
    }
    void SetUp() override {
        // A parameterized test's name ends in its parameter's name, so each planet gets a save
        // folder of its own.
        save = std::make_unique<SavedGame>();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // The world goes first, while the save folder is still in force and the log still
        // captures; otherwise its last writes or errors could go elsewhere or be missed.
        world.reset();
        ExpectNoErrorsBut(log);
        save.reset();
    }
};

// The track nearest a station's checkpoint: where that station's jet starts.
int TrackNear(const tools::SceneSurvey& survey, const engine::Vec3& at) {
    // Stays -1 when the survey has no track points at all, which the caller must check before
    // using it as an index.
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < survey.tracks().size(); ++i)
        for (const engine::Vec3& p : survey.tracks()[i].points) {
            // The distance is measured to the track's points, not to the lines between them. On a
            // tie the first track found stays.
            const float d = glm::length(p - at);
            if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
        }
    return best;
}

TEST_P(PlanetHazards, EveryHazardCanBeMetFromATrackAJetGetsOnto) {
    const int planet = GetParam();
    game::PlayerData record{};
    // The planet counts from 0, so the number unlocked must be one more for it to be open: planet
    // 2 needs 3.
    record.lives = 3, record.planet = planet, record.planetsUnlocked = planet + 1;
    save->Write(record);
    world->LoadSceneNow("Planet_" + std::to_string(planet + 1));
    world->Frame(kDt);

    auto* controller = world->FindComponent<game::LevelController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(controller->spaceShip.get());
    const game::Level& level = *controller->currentLevel;

    tools::SceneSurvey survey;
    survey.Read(*world);
    int hazards = 0;
    for (const tools::Thing& t : survey.things()) hazards += tools::IsHazard(t.kind);
    // A survey that found nothing would leave nothing unmet and pass, so a minimum number of
    // hazards is required first.
    EXPECT_GE(hazards, 10) << "a planet's stations are laid with hazards";
    std::vector<int> starts;
    for (std::size_t s = 0; s < level.stationNames.size(); ++s) {
        // Each station contributes its own start, so a hazard passes if it can be met from any one
        // of them.
        const int track = TrackNear(survey, level.GetCheckPoint(static_cast<std::int32_t>(s))->position());
        ASSERT_GE(track, 0) << "station " << s;
        starts.push_back(track);
    }
    tools::HazardReach reach(survey, tools::JetModel::ParamsOf(*controller->spaceShip, 100));
    // The empty set means no hazard counts as met beforehand, so each one has to be reached by the
    // search itself.
    for (const auto& u : reach.Unmet({}, starts, kDt))
        ADD_FAILURE() << "Planet_" << planet + 1 << ": " << u.path << ": " << u.reason;
}

// The upper end is not included: planets 0 to 5, shown as Planet_1 to Planet_6 to match the scene
// names.
INSTANTIATE_TEST_SUITE_P(Planets, PlanetHazards, ::testing::Range(0, 6),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Planet_" + std::to_string(info.param + 1);
                         });

}  // namespace
}  // namespace test
