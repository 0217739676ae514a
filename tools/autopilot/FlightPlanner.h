#pragma once
// Looks ahead from the jet's state and picks the presses that keep it flying: it follows the
// jet's own motion rules (JetModel) for a few seconds, first without any press, and where that
// ends in a crash or a fall, tries a shift or a jump (or a jump and a shift) at each moment in
// the time before, going one press deeper where one is not enough. Of the plans that survive it
// takes the one with the fewest presses and the most wanted pickups, and of the moments that
// work for a press the middle one, so model and game may differ a little either way.

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "tools/autopilot/JetModel.h"

namespace tools {

enum class Move : std::uint8_t { Left, Right, Jump, JumpLeft, JumpRight, Boost };
const char* MoveName(Move move);

struct PlannedMove {
    int frame = 0;  // frames from now
    Move move = Move::Left;
};

struct Plan {
    bool alive = false;     // flies to the horizon or the finish
    bool finishes = false;  // reaches the finish within the horizon
    float value = 0;        // wanted pickups minus presses
    std::vector<PlannedMove> moves;
    JetState end;  // where its look-ahead ended, to fly it on from there
};

bool SameFlight(const JetState& a, const JetState& b);

struct PlannerOptions {
    float dt = 1.0f / 60;
    float horizon = 2.6f;    // seconds looked ahead
    int decisionFrames = 6;  // a press is tried every this many frames
    int window = 10;         // decisions tried before a crash the wait would meet
    int maxDepth = 3;        // presses chained to get out of one danger
    bool canShift = true;
    bool canJump = true;
    bool canBoost = false;    // a press of the boost, held till the bar is empty
    bool mustFinish = false;  // only plans that reach the finish (or the model's target) count
    float fuelWorth = 0;      // value of one unit of fuel gained (0: fuel not wanted)
    float boostWorth = 0;     // value of one unit of boost gained
    float pressCost = 0.5f;
    long simulationBudget = 400000;  // frames simulated per search at most
    // The game's frames are not these steps (a window's uneven frame times), so the jet is never
    // exactly where the last look-ahead said, only near it.
    bool unevenFrames = false;
};

bool SameOptions(const PlannerOptions& a, const PlannerOptions& b);

class FlightPlanner {
public:
    explicit FlightPlanner(const JetModel& model) : model_(model) {}

    // The model is exact while nothing is pressed, so the waiting flight found last time is
    // taken up again where the jet really is, and only lengthened to the new horizon.
    Plan Search(const JetState& start, const PlannerOptions& options);

    // Flies the presses (frames from now) on from start to the horizon; true if the jet lives.
    bool Verify(const JetState& start, const std::vector<PlannedMove>& moves, const PlannerOptions& options);

    long framesSimulated() const { return frames_; }

private:
    struct Chain {
        std::vector<JetState> decisions;  // state at each decision point, [0] the start
        std::vector<float> values;        // pickups' worth flown up to each of them
        Outcome end = Outcome::Flying;    // how the wait ended: Flying means the horizon
        float value = 0;
        int lastIndex = 0;  // decision index at or before the end
    };
    Chain Wait(const JetState& from);
    bool NearCachedFlight(const JetState& s) const;  // on cache_'s track and lane, near its way
    bool Extend(Chain& c);  // flies a chain on to the horizon; false when it ended before
    // Wanted pickups in reach of the chain, not yet judged out of reach; marks in tryAt the
    // decisions from which a press could get them.
    std::vector<int> PickupsAhead(const JetState& s, const Chain& c, std::vector<char>* tryAt) const;
    bool StillHolds(Plan& plan, float until);  // flies its end on; false if it ends in a crash
    // Applies the move to s and flies on until the jet is settled again; false if it is lost.
    bool Perform(JetState& s, Move move, float& value, bool& finished);
    Plan Best(const JetState& from, int depth);
    float Gain(const StepReport& r) const;
    bool Allowed(Move m) const;
    std::uint64_t Key(const JetState& s, int depth) const;

    const JetModel& model_;
    PlannerOptions options_;
    float horizonTime_ = 0;
    long frames_ = 0;
    std::unordered_set<std::uint64_t> dead_;
    std::vector<int> judged_;  // pickups no press is worth, while the jet keeps to cache_
    Chain cache_;              // the last root wait, flown on when the jet is where it said
    JetState root_;            // where this search starts: cache_'s first state
    Plan plan_;                // the last plan with presses still to come, and when it was made
    float planTime_ = 0;
    PlannerOptions planOptions_;
};

}  // namespace tools
