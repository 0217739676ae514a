#pragma once
// Flies the jet that is in flight: every few frames it reads the jet, the gauges and the scene
// ahead, asks the planner for a way through and presses what the plan says now. It boosts on
// stations with a countdown or a fuel gauge when the way ahead stays clear at boosted speed,
// and goes for fuel cells while the tank has room.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ship/Spaceship.h"
#include "tools/autopilot/ControlPad.h"
#include "tools/autopilot/FlightPlanner.h"
#include "tools/autopilot/JetModel.h"
#include "tools/autopilot/SceneSurvey.h"

namespace engine {
class World;
}

namespace tools {

struct FlightOptions {
    bool useBoost = true;  // false: the boost control is never touched
    // Also asks, for each obstacle, laser and mine coming up, whether some way of flying from
    // here would run into it (for the level check: every hazard placed can be met).
    bool probeHazards = false;
    PlannerOptions planner;
};

class FlightPilot {
public:
    explicit FlightPilot(FlightOptions options = {}) : options_(options) {}

    // Before each frame of dt seconds.
    void BeforeFrame(engine::World& world, ControlPad& pad, float dt);

    game::Spaceship* jet() const { return jet_.get(); }
    const SceneSurvey& survey() const { return survey_; }
    long framesSimulated() const { return simulated_; }
    int searches() const { return searches_; }
    int hopeless() const { return hopeless_; }  // searches that found no way through
    // Object paths of the hazards some way of flying was found to meet (with probeHazards).
    const std::vector<std::string>& metHazards() const { return met_; }

private:
    void Fly(engine::World& world, ControlPad& pad, game::Spaceship& jet);
    bool DueNow(double step) const;  // the clock passed it this frame
    void Execute(engine::World& world, ControlPad& pad, Move move, const std::string& why);
    void Probe(const JetState& now, const PlannerOptions& options);

    FlightOptions options_;
    engine::Ref<game::Spaceship> jet_;
    bool surveyed_ = false;
    SceneSurvey survey_;
    std::unique_ptr<JetModel> model_;
    std::unique_ptr<FlightPlanner> boostPlanner_, cruisePlanner_;  // each keeps its own look-ahead
    // The planner's clock, in its steps: one a frame, or less where frames are shorter than a
    // step. Searches, presses and rests are timed by it.
    double step_ = 0;
    double lastAdvance_ = 1;  // how far this frame moved the clock
    float stepTime_ = 0;      // the planner's step, in seconds of game time
    double nextSearch_ = 0;
    double boostAllowedFrom_ = 0;
    int pendingShift_ = 0;  // the shift of a jump-and-shift, pressed a step after the jump
    double pendingShiftAt_ = 0;
    bool planBoost_ = false;  // the boost is held because a plan pressed it
    struct Due {
        double step;  // of the planner's clock
        Move move;
    };
    std::vector<Due> committed_;  // the presses still to come of the plan in hand
    long simulated_ = 0;
    int searches_ = 0;
    int hopeless_ = 0;
    std::vector<std::string> met_;
    std::vector<float> probedAt_;  // per survey thing: how far ahead it was when last probed; <0 met
};

}  // namespace tools
