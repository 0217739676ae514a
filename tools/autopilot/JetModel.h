#pragma once
// The autopilot's picture of the jet: the same motion rules the jet follows (start ramp, boost
// and its fade, lane offset, jump, path following and the straight flight past a path's end),
// stepped on a copy of its state, with the contacts worked out from the survey's boxes. It lets
// the planner try a sequence of presses before making any of them. Nothing here touches the
// real jet.

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/path/VertexPath.h"
#include "game/ship/ShipStates.h"
#include "tools/autopilot/SceneSurvey.h"

namespace game {
class Spaceship;
}

namespace tools {

enum class Outcome : std::uint8_t { Flying, Crashed, Missed, Finished };

// How much room the model leaves: hazards are grown by hazardMargin, pickups shrunk by
// pickupMargin, so a plan that clears a hazard clears it with room and a pickup it counts on is
// really touched.
struct Margins {
    float hazard = 0.75f;
    float pickup = 0.4f;
};

struct JetParams {
    float cruiseSpeed = 80;
    float boostSpeed = 40;
    float shiftSpeed = 40;
    float maxJumpSpeed = 60;
    float boostDrain = 50;  // per second of boosting
    float boostMax = 100;
    float fuelDrain = 4;  // per second
    engine::EndOfPathInstruction rule = engine::EndOfPathInstruction::Stop;
    engine::Vec3 boxCentre{0, 0, 0};
    engine::Vec3 boxHalf{4, 1, 4};
};

enum class BoostStep : std::uint8_t { None, Rising, Fading };

struct JetState {
    engine::Vec3 position{0, 0, 0};
    engine::Quat rotation{1, 0, 0, 0};
    int track = -1;  // survey index; -1: none
    float distanceOnPath = 0;
    float distanceTotal = 0;
    engine::Vec3 pathPosition{0, 0, 0};
    float laneX = 0;
    float shiftTargetX = 0;
    int shiftDir = 0;  // +1 right, -1 left: the step of the latest shift
    game::ShiftState shift = game::ShiftState::LOCKED;
    game::JumpState jump = game::JumpState::INIT;
    float jumpY = 0;
    float jumpSpeed = 0;
    float speed = 0;
    float speedTime = 0;
    float boostTime = 0;
    BoostStep boost = BoostStep::None;
    float boostGauge = 0;
    float fuel = 100;
    game::ActiveState active = game::ActiveState::IDLE;
    float time = 0;             // seconds simulated
    std::vector<int> touching;  // tracks overlapped after the last step
    std::vector<int> taken;     // pickups touched in this simulation

    bool Settled() const {
        return active == game::ActiveState::START && shift == game::ShiftState::LOCKED &&
               jump == game::JumpState::LOCKED;
    }
};

struct StepReport {
    Outcome outcome = Outcome::Flying;
    int thing = -1;     // the hazard hit, or the finish
    int fuelCells = 0;  // picked up in this step
    int boostCapsules = 0;
    float fuelGain = 0;  // what they added to the gauges
    float boostGain = 0;
};

// The space around a finish gate, across every lane: a jet passing there has missed the finish.
OrientedBox FinishColumn(const OrientedBox& gate);

class JetModel {
public:
    // With a target (a hazard's index in the survey) the model is for seeking it out: touching
    // it counts as the finish, and the finish itself as a failure.
    JetModel(const SceneSurvey& survey, const JetParams& params, Margins margins = {}, int target = -1)
        : survey_(survey), params_(params), margins_(margins), target_(target) {}

    // The real jet's parameters and state, read without changing it.
    static JetParams ParamsOf(const game::Spaceship& jet, float boostMax);
    JetState StateOf(const game::Spaceship& jet, float boostGauge, float fuel) const;

    // The jet's commands, with the same guards.
    static void ShiftLeft(JetState& s);
    static void ShiftRight(JetState& s);
    static void Jump(JetState& s, const JetParams& p);
    static void Boost(JetState& s);
    static void StopBoost(JetState& s);

    // One frame of dt seconds, then the contacts it leads to.
    StepReport Step(JetState& s, float dt) const;

    const JetParams& params() const { return params_; }
    int target() const { return target_; }
    const SceneSurvey& survey() const { return survey_; }
    OrientedBox BoxOf(const JetState& s) const;

private:
    void PositionStep(JetState& s, float dt, Outcome& outcome) const;
    void RotationStep(JetState& s) const;
    void Contacts(JetState& s, StepReport& report) const;
    void Lock(JetState& s, int track, const OrientedBox& jetBox) const;

    const SceneSurvey& survey_;
    JetParams params_;
    Margins margins_;
    int target_ = -1;
    mutable std::vector<int> thingScratch_;
    mutable std::vector<SceneSurvey::PieceRef> pieceScratch_;
};

}  // namespace tools
