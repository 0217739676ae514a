#include "tools/autopilot/FlightPlanner.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tools {
namespace {

constexpr int kMaxActionFrames = 600;  // a jump or shift that has not settled by then is lost
// Values this close count as equal. At a fuel worth of 1/25 one unit of fuel adds 0.04 and still
// decides; a difference of 0.005 does not.
constexpr float kSameValue = 0.01f;
constexpr float kAftermath = 0.5f;  // seconds flown after a press settles, whatever the horizon

// Finished is not dead, so callers have to test for it separately from Flying.
bool Dead(Outcome o) { return o == Outcome::Crashed || o == Outcome::Missed; }

int MovePresses(Move m) { return m == Move::JumpLeft || m == Move::JumpRight ? 2 : 1; }
bool IsJump(Move m) { return m == Move::Jump || m == Move::JumpLeft || m == Move::JumpRight; }
// Which way a move shifts the jet once it is pressed: a jump-and-shift on the frame after the jump.
int ShiftAfter(Move m) { return m == Move::JumpLeft ? -1 : m == Move::JumpRight ? 1 : 0; }

// A way of 0 does nothing, which lets callers pass it for frames and moves without a shift.
void Shift(JetState& s, int way) {
    if (way < 0) JetModel::ShiftLeft(s);
    if (way > 0) JetModel::ShiftRight(s);
}

// The frame's press of a move (a jump-and-shift's shift comes later).
void Press(JetState& s, Move m, const JetParams& p) {
    if (m == Move::Left) JetModel::ShiftLeft(s);
    if (m == Move::Right) JetModel::ShiftRight(s);
    if (IsJump(m)) JetModel::Jump(s, p);
    if (m == Move::Boost) JetModel::Boost(s);
}

}  // namespace

const char* MoveName(Move move) {
    switch (move) {
        case Move::Left:
            return "shift left";
        case Move::Right:
            return "shift right";
        case Move::Jump:
            return "jump";
        case Move::JumpLeft:
            return "jump and shift left";
        case Move::JumpRight:
            return "jump and shift right";
        case Move::Boost:
            return "boost";
    }
    return "?";
}

// Tells whether an earlier plan was made under the same terms. If fuelWorth goes from 0 to 1/25,
// for example, the old plan is not taken up again, as it was chosen without regard to fuel.
bool SameOptions(const PlannerOptions& a, const PlannerOptions& b) {
    return a.canShift == b.canShift && a.canJump == b.canJump && a.fuelWorth == b.fuelWorth &&
           a.boostWorth == b.boostWorth && a.horizon == b.horizon;
}

// Fuel and the clock are left out: on a match Search goes on with the cached state and its own
// time, and copies the real fuel into it.
bool SameFlight(const JetState& a, const JetState& b) {
    return a.track == b.track && a.shift == b.shift && a.jump == b.jump && a.active == b.active &&
           a.boost == b.boost && engine::Distance(a.position, b.position) < 1e-3f &&
           std::abs(a.speed - b.speed) < 1e-3f && std::abs(a.speedTime - b.speedTime) < 1e-4f &&
           std::abs(a.boostTime - b.boostTime) < 1e-4f && std::abs(a.boostGauge - b.boostGauge) < 0.05f &&
           std::abs(a.distanceOnPath - b.distanceOnPath) < 1e-3f;
}

Plan FlightPlanner::Search(const JetState& now, const PlannerOptions& options) {
    options_ = options;
    frames_ = 0;
    dead_.clear();
    // Where the last waiting flight said the jet would be, it is: take that flight up again.
    std::size_t reuse = cache_.decisions.size();
    for (std::size_t i = 0; i < cache_.decisions.size(); ++i)
        if (SameFlight(cache_.decisions[i], now)) {
            reuse = i;
            break;
        }
    if (reuse < cache_.decisions.size()) {
        const float base = cache_.values[reuse];
        cache_.decisions.erase(cache_.decisions.begin(), cache_.decisions.begin() + static_cast<long>(reuse));
        cache_.values.erase(cache_.values.begin(), cache_.values.begin() + static_cast<long>(reuse));
        for (float& v : cache_.values) v -= base;
        cache_.value -= base;
        cache_.lastIndex = static_cast<int>(cache_.decisions.size()) - 1;
        // The real tank decides from here.
        cache_.decisions.front().fuel = now.fuel;
        // On course for a plan made before, with nothing pressed since: it still holds.
        const int elapsed =
            static_cast<int>(std::lround((cache_.decisions.front().time - planTime_) / options.dt));
        if (plan_.alive && !plan_.moves.empty() && plan_.moves.front().frame >= elapsed &&
            SameOptions(planOptions_, options) &&
            StillHolds(plan_, cache_.decisions.front().time + options.horizon)) {
            Plan p = plan_;
            for (PlannedMove& m : p.moves) m.frame -= elapsed;
            return p;
        }
    } else {
        // Pickups judged not worth a press stay judged while the jet keeps near that flight:
        // judging them again every search flew a detour for each, every tenth of a second.
        if (!(options.unevenFrames && NearCachedFlight(now))) judged_.clear();
        cache_ = Chain{};
        cache_.decisions.push_back(now);
        cache_.values.push_back(0);
    }
    root_ = cache_.decisions.front();
    const JetState& start = root_;
    horizonTime_ = start.time + options.horizon;
    // One press deeper only where a single one does not do.
    Plan best;
    for (int depth = 0; depth <= options.maxDepth; ++depth) {
        best = Best(start, depth);
        if (best.alive) break;
    }
    // Safe as it is: one press more may still pick up what is wanted on the way.
    if (best.alive && best.moves.empty() && options.maxDepth > 0) {
        const std::vector<int> wanted = PickupsAhead(start, Wait(start), nullptr);
        if (!wanted.empty()) {
            Plan detour = Best(start, 1);
            if (detour.alive && detour.value > best.value + kSameValue)
                best = detour;
            else  // not worth a press from here, so not from anywhere further along either
                judged_.insert(judged_.end(), wanted.begin(), wanted.end());
        }
    }
    plan_ = best;
    planTime_ = start.time;
    planOptions_ = options;
    return best;
}

bool FlightPlanner::Allowed(Move m) const {
    switch (m) {
        case Move::Left:
        case Move::Right:
            return options_.canShift;
        case Move::Jump:
            return options_.canJump;
        case Move::JumpLeft:
        case Move::JumpRight:
            return options_.canJump && options_.canShift;
        case Move::Boost:
            return options_.canBoost;
    }
    return false;
}

float FlightPlanner::Gain(const StepReport& r) const {
    return r.fuelGain * options_.fuelWorth + r.boostGain * options_.boostWorth;
}

bool FlightPlanner::NearCachedFlight(const JetState& s) const {
    constexpr float kNearLane = 0.5f;  // metres across the track
    // Half the way flown between two decisions, so one of them is always this near.
    const float along =
        0.5f * std::max(s.speed, 1.0f) * options_.dt * static_cast<float>(options_.decisionFrames);
    for (const JetState& d : cache_.decisions)
        if (d.track == s.track && d.shift == s.shift && d.jump == s.jump && d.active == s.active &&
            std::abs(d.laneX - s.laneX) < kNearLane && std::abs(d.distanceOnPath - s.distanceOnPath) <= along)
            return true;
    return false;
}

// Returns the flight without any press from this state, with its gains counted from zero there.
FlightPlanner::Chain FlightPlanner::Wait(const JetState& from) {
    if (&from == &root_) {
        Extend(cache_);
        return cache_;
    }
    Chain c;
    c.decisions.push_back(from);
    c.values.push_back(0);
    Extend(c);
    return c;
}

// Goes on from the last decision, so a repeated call on the cached chain simulates only the newly
// uncovered stretch. Decisions lie decisionFrames steps apart, and an ending inside a block adds
// none: with blocks of 6 and a crash on step 14 they stand at 0, 6 and 12, and lastIndex is 2. A
// chain starting 0.1 seconds before the horizon still flies 0.5 seconds.
bool FlightPlanner::Extend(Chain& c) {
    if (c.end != Outcome::Flying) return false;
    JetState s = c.decisions.back();
    // Past the horizon a chain still flies a little: what a landing runs into comes at once.
    const float until = std::max(horizonTime_, c.decisions.front().time + kAftermath);
    while (s.time < until) {
        StepReport r;
        for (int f = 0; f < options_.decisionFrames; ++f) {
            r = model_.Step(s, options_.dt);
            ++frames_;
            c.value += Gain(r);
            if (r.outcome != Outcome::Flying) break;
        }
        if (r.outcome != Outcome::Flying) {
            c.end = r.outcome;
            break;
        }
        c.decisions.push_back(s);
        c.values.push_back(c.value);
    }
    c.lastIndex = static_cast<int>(c.decisions.size()) - 1;
    return c.end == Outcome::Flying;
}

// Moves must be in frame order, with frames counted from start. Succeeds on a finish, or once the
// presses are done, the time is up and the jet has settled; a jet that does not get there within
// 2400 frames fails.
bool FlightPlanner::Verify(const JetState& start, const std::vector<PlannedMove>& moves,
                           const PlannerOptions& options) {
    options_ = options;
    frames_ = 0;
    JetState s = start;
    std::size_t next = 0;
    int shiftNext = 0;  // the shift of a jump-and-shift, one frame on
    float until = start.time + options.horizon;
    for (int f = 0; f < kMaxActionFrames * 4; ++f) {
        // Goes in before the frame's step, one frame after the jump, which is the moment Perform
        // uses too.
        Shift(s, std::exchange(shiftNext, 0));
        while (next < moves.size() && moves[next].frame <= f) {
            if (moves[next].frame < f) return false;  // a press that was due is gone
            Press(s, moves[next].move, model_.params());
            shiftNext = ShiftAfter(moves[next].move);
            ++next;
            // A late press prolongs the check: with a horizon of 2 seconds and a press at 1.8, the
            // flight is followed to 2.3.
            until = std::max(until, s.time + kAftermath);
        }
        const StepReport r = model_.Step(s, options.dt);
        ++frames_;
        if (Dead(r.outcome)) return false;
        if (r.outcome == Outcome::Finished) return true;
        if (next == moves.size() && s.time >= until && s.Settled()) return true;
    }
    return false;
}

// Flies the plan's end state on, without a press, to the new horizon. It advances plan.end in
// place, so the next call simulates only what has been added since; after a failure Search
// replaces the plan.
bool FlightPlanner::StillHolds(Plan& plan, float until) {
    if (plan.finishes) return true;
    JetState& s = plan.end;
    while (s.time < until) {
        const StepReport r = model_.Step(s, options_.dt);
        ++frames_;
        if (Dead(r.outcome)) return false;
        if (r.outcome == Outcome::Finished) {
            plan.finishes = true;
            return true;
        }
    }
    return true;
}

// Lists pickups within reach that the chain does not already take and that have not been judged.
// If tryAt is given, it needs an entry for each decision of the chain, and the moments worth a
// press are marked in it.
std::vector<int> FlightPlanner::PickupsAhead(const JetState& s, const Chain& c,
                                             std::vector<char>* tryAt) const {
    std::vector<int> wanted;
    if (options_.fuelWorth == 0 && options_.boostWorth == 0) return wanted;
    const JetState& last = c.decisions.back();
    const engine::Vec3 forward = s.rotation * engine::vec3::forward;
    const float reach = engine::Distance(s.position, last.position) + 10;
    const auto& things = model_.survey().things();
    for (int i : model_.survey().pickups()) {
        const Thing& th = things[static_cast<std::size_t>(i)];
        if (!th.present()) continue;
        // Each kind has its own worth, and a worth of 0 takes that kind out of the search.
        if (th.kind == ThingKind::FuelCell ? options_.fuelWorth == 0 : options_.boostWorth == 0) continue;
        if (std::find(last.taken.begin(), last.taken.end(), i) != last.taken.end()) continue;
        if (std::find(judged_.begin(), judged_.end(), i) != judged_.end()) continue;
        const engine::Vec3 d = th.box.centre - s.position;
        const float ahead = glm::dot(d, forward);
        if (ahead < 0 || ahead > reach) continue;
        if (engine::Magnitude(d - forward * ahead) > 45) continue;  // two lanes over at most
        wanted.push_back(i);
        if (!tryAt) continue;
        // The moments worth a press: the few before the jet draws level with it.
        int arrive = static_cast<int>(c.decisions.size()) - 1;
        for (std::size_t k = 0; k < c.decisions.size(); ++k)
            if (glm::dot(th.box.centre - c.decisions[k].position, forward) < 0) {
                arrive = static_cast<int>(k);
                break;
            }
        // With a window of 4 and the jet level at decision 6, decisions 2 to 5 are marked. If the
        // chain ends before drawing level, its last decision stands in for the arrival.
        for (int k = std::max(0, arrive - options_.window); k < arrive; ++k)
            (*tryAt)[static_cast<std::size_t>(k)] = 1;
    }
    return wanted;
}

// Presses the move and flies until the jet settles or finishes. False means a crash, a miss, a
// boost with nothing to press, or no settling in time. The state and value change even then, so
// callers pass scratch copies.
bool FlightPlanner::Perform(JetState& s, Move move, float& value, bool& finished) {
    if (move == Move::Boost && (s.boost == BoostStep::Rising || s.boostGauge == 0))
        return false;  // nothing to press
    Press(s, move, model_.params());
    for (int f = 0; f < kMaxActionFrames; ++f) {
        const StepReport r = model_.Step(s, options_.dt);
        ++frames_;
        value += Gain(r);
        if (Dead(r.outcome)) return false;
        if (r.outcome == Outcome::Finished) {
            finished = true;
            return true;
        }
        if (f == 0) Shift(s, ShiftAfter(move));
        // Not on the first frame: the shift of a jump-and-shift has only just been pressed and
        // still needs a step.
        if (f > 0 && s.Settled()) return true;
    }
    return false;
}

// Packs depth, track, time and distance into separate bit ranges. Rounding makes near neighbours
// share a key: times 3.09 and 3.12 both become 62, distances 812.4 and 811.8 both 812. Adding 1 to
// the track turns -1 into 0.
std::uint64_t FlightPlanner::Key(const JetState& s, int depth) const {
    const auto d = static_cast<std::uint64_t>(std::lround(s.distanceOnPath)) & 0xfffff;
    const auto t = static_cast<std::uint64_t>(std::lround(s.time * 20)) & 0xffff;
    const auto tr = static_cast<std::uint64_t>(s.track + 1) & 0xfff;
    return (static_cast<std::uint64_t>(depth) << 60) | (tr << 36) | (t << 20) | d;
}

// Returns the best plan from this state with at most depth moves, its frames counted from this
// state. The plan without a press, stay, is both the fallback and the mark a press has to beat.
Plan FlightPlanner::Best(const JetState& from, int depth) {
    const Chain chain = Wait(from);
    Plan stay;
    if (!Dead(chain.end) && (!options_.mustFinish || chain.end == Outcome::Finished)) {
        stay.alive = true;
        stay.finishes = chain.end == Outcome::Finished;
        stay.value = chain.value;
        stay.end = chain.decisions.back();
    }
    // Without depth or budget the answer is the waiting flight, even if that one is dead; the
    // caller checks alive.
    if (depth == 0 || frames_ > options_.simulationBudget) return stay;
    std::vector<char> tryAt(chain.decisions.size(), 0);
    const bool pickups = !PickupsAhead(from, chain, &tryAt).empty();
    // A flight that survives with nothing to collect cannot gain by a press, and each press costs
    // value.
    if (stay.alive && !pickups) return stay;
    if (options_.mustFinish && stay.alive) return stay;
    if (dead_.count(Key(from, depth))) return stay;

    // Before a danger ahead, and before a wanted pickup.
    const int last = chain.lastIndex;
    // The crash or miss comes after decision last, so the window ends there: last 9 and a window
    // of 4 mark 6 to 9.
    if (Dead(chain.end))
        for (int k = std::max(0, last - options_.window + 1); k <= last; ++k)
            tryAt[static_cast<std::size_t>(k)] = 1;
    // Seeking a hazard out: the moments before the jet draws level with it, two lanes' worth.
    if (model_.target() >= 0 && !stay.alive) {
        const Thing& th = model_.survey().things()[static_cast<std::size_t>(model_.target())];
        const engine::Vec3 forward = from.rotation * engine::vec3::forward;
        int arrive = last;
        for (int k = 0; k <= last; ++k)
            if (glm::dot(th.box.centre - chain.decisions[static_cast<std::size_t>(k)].position, forward) <
                0) {
                arrive = k;
                break;
            }
        // With a window of 4 and arrival at decision 10, decisions 2 to 10 are tried.
        for (int k = std::max(0, arrive - 2 * options_.window); k <= std::min(arrive, last); ++k)
            tryAt[static_cast<std::size_t>(k)] = 1;
    }

    struct Candidate {
        int index;
        Move move;
        Plan plan;
    };
    std::vector<Candidate> found;
    for (int i = 0; i <= last; ++i) {
        if (!tryAt[static_cast<std::size_t>(i)]) continue;
        const JetState& at = chain.decisions[static_cast<std::size_t>(i)];
        // A new press is tried from settled states only, never in the middle of a jump or shift.
        if (!at.Settled()) continue;
        for (Move m : {Move::Left, Move::Right, Move::Jump, Move::JumpLeft, Move::JumpRight, Move::Boost}) {
            if (!Allowed(m)) continue;
            // Leaves the move loop; later moments stop here in the same way, and the candidates
            // found so far are still compared.
            if (frames_ > options_.simulationBudget) break;
            JetState s = at;
            float v = 0;
            bool finished = false;
            if (!Perform(s, m, v, finished)) continue;
            Plan p;
            p.moves.push_back({i * options_.decisionFrames, m});
            // Adds the gain up to this moment to the gain during the move, then takes off the
            // press cost, twice for a jump-and-shift.
            p.value = chain.values[static_cast<std::size_t>(i)] + v - options_.pressCost * MovePresses(m);
            if (finished) {
                p.alive = true;
                p.finishes = true;
                p.end = s;
            } else {
                Plan rest = Best(s, depth - 1);
                if (!rest.alive) continue;
                p.alive = true;
                p.finishes = rest.finishes;
                p.value += rest.value;
                p.end = rest.end;
                // The rest of the plan counts from where this move settled. If that is 0.7 seconds
                // on at 60 frames a second, the offset is 42 and a press at 12 becomes 54.
                // Rounding absorbs the error of summed time steps.
                const int offset = static_cast<int>(std::lround((s.time - from.time) / options_.dt));
                for (PlannedMove pm : rest.moves) p.moves.push_back({pm.frame + offset, pm.move});
            }
            if (options_.mustFinish && !p.finishes) continue;
            found.push_back({i, m, std::move(p)});
        }
    }
    if (found.empty()) {
        // Recorded only when waiting is fatal too; a state that survives by waiting is no dead
        // end.
        if (!stay.alive) dead_.insert(Key(from, depth));
        return stay;
    }

    // The best value; then fewer presses; then a shift before a jump.
    auto better = [](const Candidate& a, const Candidate& b) {
        // Near ties in value pass to the next test: 0.500 with one move beats 0.505 with two.
        if (std::abs(a.plan.value - b.plan.value) > kSameValue) return a.plan.value > b.plan.value;
        if (a.plan.moves.size() != b.plan.moves.size()) return a.plan.moves.size() < b.plan.moves.size();
        if (IsJump(a.move) != IsJump(b.move)) return !IsJump(a.move);
        return false;
    };
    // On a full tie the first found stays on top: the earlier moment, then the order of the move
    // list.
    const Candidate* top = &found.front();
    for (const Candidate& c : found)
        if (better(c, *top)) top = &c;
    // A press has to earn more than a tie, or the jet flies on untouched.
    if (stay.alive && !(top->plan.value > stay.value + kSameValue)) return stay;

    // Of the moments that work as well for the same first press, the middle one.
    std::vector<int> moments;
    for (const Candidate& c : found)
        if (c.move == top->move && !better(*top, c) && !better(c, *top)) moments.push_back(c.index);
    std::sort(moments.begin(), moments.end());
    // Only the run of neighbouring moments that holds the best one: a gap means a different way.
    std::size_t at =
        static_cast<std::size_t>(std::find(moments.begin(), moments.end(), top->index) - moments.begin());
    std::size_t lo = at, hi = at;
    while (lo > 0 && moments[lo - 1] == moments[lo] - 1) --lo;
    while (hi + 1 < moments.size() && moments[hi + 1] == moments[hi] + 1) ++hi;
    // The middle leaves working moments on both sides. For 3, 4, 5, 9 with the best at 3, the run
    // is 3 to 5 and 4 is chosen; an even run takes the earlier of its two middles.
    const int middle = moments[(lo + hi) / 2];
    for (const Candidate& c : found)
        if (c.move == top->move && c.index == middle && !better(*top, c) && !better(c, *top)) return c.plan;
    return top->plan;
}

}  // namespace tools
