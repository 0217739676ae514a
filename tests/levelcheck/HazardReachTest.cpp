// Whether a hazard can be met: on a track a jet can get onto, flying it runs into it; off the
// tracks, or on a track no jet reaches, it cannot be, and the reason says which.

#include <map>
#include <set>
#include <string>

#include "tests/autopilot/PilotedFlight.h"
#include "tools/levelcheck/HazardReach.h"

namespace test {
namespace {

class HazardReachCheck : public PilotedFlight {};

TEST_F(HazardReachCheck, SaysWhichHazardsNoWayOfFlyingMeets) {
    Place("Obstacle", {0, 0, 900})->SetName("On C");         // met by flying C
    Place("Mine", {10, 0, 1300})->SetName("Between Lanes");  // on neither of two lanes
    Place("Laser", {0, 30, 1100})->SetName("Above C");       // out of a jump's reach
    Place("Track", {300, 0, 400})->SetName("Track Far");
    Place("Obstacle", {300, 0, 450})->SetName("Beside Nothing");  // on a track no jet gets onto
    SpawnHeld();

    tools::SceneSurvey survey;
    survey.Read(world);
    tools::HazardReach reach(survey, tools::JetModel::ParamsOf(Jet(), 100));
    const int start = survey.TrackOf(world.Find("Track C")->GetComponent<engine::PathCreator>());
    ASSERT_GE(start, 0);

    std::map<std::string, std::string> unmet;
    for (const auto& u : reach.Unmet({}, {start}, kDt)) unmet[u.path] = u.reason;
    for (const char* met : {"On C", "Obstacle", "Laser", "Mine"})  // and the proving ground's own
        EXPECT_EQ(unmet.count(met), 0u) << met << ": " << unmet[met];
    EXPECT_EQ(unmet["Between Lanes"], "it stands on no track");
    EXPECT_EQ(unmet["Above C"], "it stands on no track");
    EXPECT_EQ(unmet["Beside Nothing"], "no jet can get onto its track 'Track Far'");
    EXPECT_EQ(unmet.size(), 3u);

    // What a flight met counts without asking again.
    std::set<std::string> met;
    for (const auto& [path, why] : unmet) met.insert(path);
    EXPECT_TRUE(reach.Unmet(met, {start}, kDt).empty());
}

}  // namespace
}  // namespace test
