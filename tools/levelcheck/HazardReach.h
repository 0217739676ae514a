#pragma once
// Whether every hazard placed on a course can be met: for each obstacle, laser and mine, some
// way of flying runs into it. Hazards the check's flights found a way into count at once; for
// the rest, the autopilot's model is put on the hazard's own track a little before it and asked
// to seek it out, and that track must be one a jet can get onto from where the stations start
// (by shifting from a neighbour it runs beside, or by jumping a gap from a track before it).

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tools/autopilot/JetModel.h"
#include "tools/autopilot/SceneSurvey.h"

namespace tools {

struct UnmetHazard {
    std::string path;    // the hazard's object path
    std::string reason;  // why no way into it was found
};

class HazardReach {
public:
    HazardReach(const SceneSurvey& survey, const JetParams& params) : survey_(survey), params_(params) {}

    // Tracks a jet can get onto from the given ones (the stations' starting tracks).
    std::vector<bool> ReachableTracks(const std::vector<int>& starts) const;

    // The hazards of the survey (those consider accepts) not in met, and not met from their
    // own track either.
    std::vector<UnmetHazard> Unmet(const std::set<std::string>& met, const std::vector<int>& starts, float dt,
                                   const std::function<bool(const Thing&)>& consider = {}) const;

private:
    bool MeetFromItsTrack(int thing, int track, float dt) const;
    bool MeetFrom(int thing, int track, float leadSeconds, float dt) const;
    int TrackUnder(const OrientedBox& box) const;

    const SceneSurvey& survey_;
    JetParams params_;
};

}  // namespace tools
