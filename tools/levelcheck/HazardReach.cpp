/*
 * Looks for a way into hazards that no earlier flight has met, and gives a reason for those that
 * stay out of reach. Unmet drives the work: it finds the track under a hazard, asks whether a jet
 * can get onto that track, then flies a planner search along it. Reachability is a breadth-first
 * walk over the survey's tracks, where two tracks are linked by running side by side or by a
 * jumpable gap. The distance helpers work on track vertices, with coarse passes and bounding boxes
 * in front of the costly comparisons. Nothing is cached between calls.
 */
#include "tools/levelcheck/HazardReach.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/Object.h"
#include "tools/autopilot/FlightPlanner.h"

namespace tools {
namespace {

using engine::Vec3;

constexpr float kLane = 20;
// The band is the lane spacing of 20 give or take 5, so a track two lanes over, at about 40,
// doesn't count as a neighbour.
constexpr float kBesideMin = 15, kBesideMax = 25;  // a neighbour's centre line this far to the side
constexpr float kShiftRun = 40;                    // running beside it this long is room for a shift
constexpr float kSample = 4;                       // spacing of the points compared along a track

// How far a jump carries the jet, boost held from the start: rise, then fall to the track.
float JumpReach(const JetParams& p) {
    // The rise slows at 100 units/s² and the fall speeds up at 150. With a jump speed of 60 the
    // peak is 3600 / 200 = 18, the rise takes 0.6 s and the fall sqrt(36 / 150), about 0.49 s, so
    // the jet covers about 1.09 s of cruise plus boost speed.
    const float v = p.maxJumpSpeed;
    const float peak = v * v / 200;
    return (v / 100 + std::sqrt(2 * peak / 150)) * (p.cruiseSpeed + p.boostSpeed);
}

// Thins a track to vertices at least kSample apart, but keeps the last one whatever its spacing,
// so the track's end is still compared. Vertices at 0, 1.5, 3, 4.5 and 9 give 0, 4.5 and 9. Sparse
// vertices aren't filled in between.
std::vector<Vec3> Samples(const Track& t) {
    std::vector<Vec3> out;
    float next = 0;
    for (std::size_t i = 0; i < t.points.size(); ++i)
        if (t.lengths[i] >= next || i + 1 == t.points.size()) {
            out.push_back(t.points[i]);
            next = t.lengths[i] + kSample;
        }
    return out;
}

float SegmentDistance(const Vec3& a, const Vec3& b, const Vec3& p) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point between a and b. Two equal points would divide by zero, so
    // u stays 0 and the distance is taken to a.
    const float u = len2 > 0 ? engine::Clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
    return engine::Distance(a + ab * u, p);
}

// Distance from p to the centre line of track t: the nearest vertex (a coarse pass, then a
// fine one around it), then the segments on either side of it.
float DistanceTo(const Track& t, const Vec3& p) {
    const std::size_t n = t.points.size();
    // A track without points is farther than any limit used here, so it is never picked as near.
    if (n == 0) return 1e30f;
    constexpr std::size_t kStride = 16;
    std::size_t best = 0;
    float bestD = engine::Distance(t.points[0], p);
    for (std::size_t i = kStride; i < n; i += kStride)
        if (float d = engine::Distance(t.points[i], p); d < bestD) bestD = d, best = i;
    // The stride can step over the last vertex: with 40 vertices the coarse pass looks at 0, 16
    // and 32, so 39 is tried by itself.
    if (float d = engine::Distance(t.points[n - 1], p); d < bestD) bestD = d, best = n - 1;
    // The window reaches one stride either way from the coarse winner. The subtraction is guarded
    // because the indices are unsigned and would wrap below 0.
    const std::size_t lo = best > kStride ? best - kStride : 0, hi = std::min(n - 1, best + kStride);
    for (std::size_t i = lo; i <= hi; ++i)
        if (float d = engine::Distance(t.points[i], p); d < bestD) bestD = d, best = i;
    float d = bestD;
    if (best > 0) d = std::min(d, SegmentDistance(t.points[best - 1], t.points[best], p));
    if (best + 1 < n) d = std::min(d, SegmentDistance(t.points[best], t.points[best + 1], p));
    return d;
}

struct Bounds {
    // The box starts inside out, so the first point sets both corners. A track with no points
    // keeps it that way and is near nothing.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool Near(const Bounds& o, float margin) const {
        for (int k = 0; k < 3; ++k)
            if (lo[k] - margin > o.hi[k] || o.lo[k] - margin > hi[k]) return false;
        return true;
    }
};

}  // namespace

// Returns one flag per track, in survey order. Starting indices must be below the track count;
// negative ones are skipped and duplicates are queued once.
std::vector<bool> HazardReach::ReachableTracks(const std::vector<int>& starts) const {
    const auto& tracks = survey_.tracks();
    const std::size_t n = tracks.size();
    std::vector<std::vector<Vec3>> samples(n);
    std::vector<Bounds> bounds(n);
    for (std::size_t i = 0; i < n; ++i) {
        samples[i] = Samples(tracks[i]);
        for (const Vec3& p : tracks[i].points)
            bounds[i].lo = glm::min(bounds[i].lo, p), bounds[i].hi = glm::max(bounds[i].hi, p);
    }
    const float reach = JumpReach(params_);

    auto beside = [&](std::size_t a, std::size_t b) {
        int run = 0;
        for (const Vec3& p : samples[a]) {
            const float d = DistanceTo(tracks[b], p);
            // One sample outside the band starts the count again, so ten in a row are needed (10 *
            // 4 = 40). Short brushes, as where tracks cross, don't add up.
            run = d >= kBesideMin && d <= kBesideMax ? run + 1 : 0;
            if (static_cast<float>(run) * kSample >= kShiftRun) return true;
        }
        return false;
    };
    // A gap jumped: b starts ahead of a's end, within a jump and at most a lane to the side.
    auto jumpable = [&](std::size_t a, std::size_t b) {
        const Track& ta = tracks[a];
        const Track& tb = tracks[b];
        if (ta.points.size() < 2 || tb.points.empty()) return false;
        const Vec3 end = ta.points.back();
        // The last segment gives the heading at take-off, which is why a track of fewer than two
        // points can't be jumped from.
        const Vec3 forward = engine::Normalized(end - ta.points[ta.points.size() - 2]);
        const Vec3 d = tb.points.front() - end;
        const float ahead = glm::dot(d, forward);
        const Vec3 side = d - forward * ahead;
        // The start of b may lie at most 1 above the end of a. A drop counts as part of the
        // sideways offset, and so is held to 25 when the heading is level.
        return ahead > 0 && ahead <= reach && engine::Magnitude(side) <= kLane + 5 && d.y <= 1;
    };

    std::vector<bool> reached(n, false);
    std::deque<std::size_t> queue;
    for (int s : starts)
        if (s >= 0 && !reached[static_cast<std::size_t>(s)]) {
            reached[static_cast<std::size_t>(s)] = true;
            queue.push_back(static_cast<std::size_t>(s));
        }
    while (!queue.empty()) {
        const std::size_t a = queue.front();
        queue.pop_front();
        for (std::size_t b = 0; b < n; ++b) {
            // Both links need the boxes within this margin, so the cheap test drops no real link.
            if (reached[b] || !bounds[a].Near(bounds[b], reach + kBesideMax)) continue;
            if ((bounds[a].Near(bounds[b], kBesideMax) && beside(a, b)) || jumpable(a, b)) {
                reached[b] = true;
                queue.push_back(b);
            }
        }
    }
    return reached;
}

// Measures from the middle of the box's underside, along its own up axis, so tilted hazards work
// too. Returns -1 if no centre line is closer than 3.
int HazardReach::TrackUnder(const OrientedBox& box) const {
    int best = -1;
    float bestDistance = 3;  // on the centre line, give or take
    const Vec3 foot = box.centre - box.axis[1] * box.half.y;
    for (std::size_t i = 0; i < survey_.tracks().size(); ++i) {
        const float d = DistanceTo(survey_.tracks()[i], foot);
        if (d < bestDistance) bestDistance = d, best = static_cast<int>(i);
    }
    return best;
}

bool HazardReach::MeetFromItsTrack(int thing, int track, float dt) const {
    // From further back first; nearer, where what comes before it is in the way.
    for (float lead : {1.5f, 0.9f, 0.5f})
        if (MeetFrom(thing, track, lead, dt)) return true;
    return false;
}

bool HazardReach::MeetFrom(int thing, int track, float lead, float dt) const {
    const Thing& th = survey_.things()[static_cast<std::size_t>(thing)];
    const Track& t = survey_.tracks()[static_cast<std::size_t>(track)];
    engine::PathCreator* path = t.path.get();
    if (!path) return false;
    JetModel seeker(survey_, params_, Margins{}, thing);
    JetState s;
    const float at = survey_.DistanceAlong(track, th.box.centre);
    s.track = track;
    // Starts lead seconds of cruising before the hazard, but no nearer the path's beginning than
    // 6. At a cruise speed of 40 and a lead of 1.5, a hazard at 100 gives 40, and one at 50 gives
    // 6 instead of -10.
    s.distanceOnPath = std::max(6.0f, at - lead * params_.cruiseSpeed);
    s.position = s.pathPosition = path->GetPointAtDistance(s.distanceOnPath, params_.rule);
    s.rotation = path->GetRotationAtDistance(s.distanceOnPath, params_.rule);
    s.jump = game::JumpState::LOCKED;
    s.shift = game::ShiftState::LOCKED;
    s.active = game::ActiveState::START;
    s.speed = params_.cruiseSpeed;
    s.speedTime = 2;
    s.touching = {track};
    PlannerOptions po;
    po.dt = dt;
    po.mustFinish = true;
    FlightPlanner planner(seeker);
    const Plan p = planner.Search(s, po);
    // The model was built with this hazard's index as its goal, so a live plan that finishes
    // counts as meeting it.
    return p.alive && p.finishes;
}

// The tests run from cheap to costly, and the first that fails gives the single reason reported.
// The flight search comes last.
std::vector<UnmetHazard> HazardReach::Unmet(const std::set<std::string>& met, const std::vector<int>& starts,
                                            float dt,
                                            const std::function<bool(const Thing&)>& consider) const {
    std::vector<UnmetHazard> out;
    std::vector<bool> reachable;  // worked out on the first hazard that needs it
    const auto& things = survey_.things();
    for (std::size_t i = 0; i < things.size(); ++i) {
        const Thing& th = things[i];
        if (th.kind != ThingKind::Obstacle && th.kind != ThingKind::Laser && th.kind != ThingKind::Mine)
            continue;
        if (consider && !consider(th)) continue;
        engine::Object* o = th.object.get();
        if (!o) continue;
        const std::string path = o->path();
        if (met.count(path)) continue;
        const int track = TrackUnder(th.box);
        if (track < 0) {
            out.push_back({path, "it stands on no track"});
            continue;
        }
        // Empty means not yet worked out. A hazard that gets here stands on a track, so the result
        // has at least one entry and is computed once per call.
        if (reachable.empty()) reachable = ReachableTracks(starts);
        if (!reachable[static_cast<std::size_t>(track)]) {
            out.push_back({path, "no jet can get onto its track '" +
                                     survey_.tracks()[static_cast<std::size_t>(track)].name + "'"});
            continue;
        }
        if (!MeetFromItsTrack(static_cast<int>(i), track, dt))
            out.push_back({path, "flying its track '" +
                                     survey_.tracks()[static_cast<std::size_t>(track)].name +
                                     "' never runs into it"});
    }
    return out;
}

}  // namespace tools
