#include "tools/autopilot/FlightPilot.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "game/gauges/BoostHandler.h"
#include "game/gauges/FuelHandler.h"
#include "game/gauges/TimerHandler.h"

namespace tools {
namespace {

constexpr double kBoostRest = 30;  // steps before the boost is held again after letting go
// The shortest step the planner looks ahead by. Its search flies the jet step by step to a
// horizon in seconds, so at the frame time of a fast window (a few ms) each one cost several
// times a frame, every few frames; a player's reactions need no finer grain than this.
constexpr float kMinStep = 1.0f / 60;

std::string Where(const SceneSurvey& survey, const game::Spaceship& jet) {
    const int t = survey.TrackOf(jet.currentPathComponent());
    std::string s = "at " + std::to_string(std::lround(jet.distanceOnPath()));
    if (t >= 0) s += " on " + survey.tracks()[static_cast<std::size_t>(t)].name;
    return s;
}

}  // namespace

void FlightPilot::BeforeFrame(engine::World& world, ControlPad& pad, float dt) {
    // The menu jet's is disabled. While the one found stays, no search: it walks every
    // component of the scene.
    game::Spaceship* jet = jet_.get();
    if (!jet || !jet->isActiveAndEnabled()) jet = world.FindComponent<game::Spaceship>();
    if (jet != jet_.get()) {
        jet_.Reset(jet);
        surveyed_ = false;
        pendingShift_ = 0;
    }
    if (!jet) return;
    if (jet->activeState() != game::ActiveState::START) {
        pad.Release(world, Control::Boost, "");
        pendingShift_ = 0;
        planBoost_ = false;
        return;
    }
    if (!surveyed_) {
        // Read once the run is under way: by then every track has built its road and stoppers.
        survey_.Read(world);
        surveyed_ = true;
        model_.reset();
        probedAt_.assign(survey_.things().size(), 1e30f);
        nextSearch_ = step_;
    }
    stepTime_ = std::max(dt, kMinStep);
    // Whole steps while frames are as long as a step, so a fixed frame time counts frames exactly.
    lastAdvance_ = dt >= kMinStep ? 1.0 : static_cast<double>(dt) / kMinStep;
    step_ += lastAdvance_;
    Fly(world, pad, *jet);
}

void FlightPilot::Probe(const JetState& now, const PlannerOptions& options) {
    constexpr float kAgain = 0.6f;  // probed again once it is this much nearer
    const engine::Vec3 forward = now.rotation * engine::vec3::forward;
    const float reach = std::max(now.speed, model_->params().cruiseSpeed) * options.horizon * 0.9f;
    const auto& things = survey_.things();
    for (std::size_t i = 0; i < things.size(); ++i) {
        const Thing& th = things[i];
        if (th.kind == ThingKind::Stopper || th.kind == ThingKind::Finish || !IsHazard(th.kind)) continue;
        if (probedAt_[i] < 0 || !th.present()) continue;
        const engine::Vec3 d = th.box.centre - now.position;
        const float ahead = glm::dot(d, forward);
        if (ahead < 0 || ahead > reach || ahead > probedAt_[i] * kAgain) continue;
        if (engine::Magnitude(d - forward * ahead) > 45) continue;
        probedAt_[i] = ahead;
        JetModel seeker(survey_, model_->params(), Margins{}, static_cast<int>(i));
        FlightPlanner planner(seeker);
        PlannerOptions po = options;
        po.fuelWorth = po.boostWorth = 0;
        po.mustFinish = true;
        const Plan p = planner.Search(now, po);
        simulated_ += planner.framesSimulated();
        if (p.alive && p.finishes) {
            probedAt_[i] = -1;
            if (engine::Object* o = th.object.get()) met_.push_back(o->path());
        }
    }
}

void FlightPilot::Execute(engine::World& world, ControlPad& pad, Move move, const std::string& why) {
    switch (move) {
        case Move::Left:
            pad.Tap(world, Control::Left, why);
            break;
        case Move::Right:
            pad.Tap(world, Control::Right, why);
            break;
        case Move::Jump:
            pad.Tap(world, Control::Jump, why);
            break;
        case Move::JumpLeft:
            pad.Tap(world, Control::Jump, why);
            pendingShift_ = -1;
            pendingShiftAt_ = step_ + 1;
            break;
        case Move::JumpRight:
            pad.Tap(world, Control::Jump, why);
            pendingShift_ = 1;
            pendingShiftAt_ = step_ + 1;
            break;
        case Move::Boost:
            pad.Hold(world, Control::Boost, "needed for what is ahead, " + why);
            planBoost_ = true;
            break;
    }
}

bool FlightPilot::DueNow(double step) const { return step <= step_ && step > step_ - lastAdvance_; }

void FlightPilot::Fly(engine::World& world, ControlPad& pad, game::Spaceship& jet) {
    if (pendingShift_ != 0) {
        if (step_ < pendingShiftAt_) return;
        pad.Tap(world, pendingShift_ < 0 ? Control::Left : Control::Right,
                "in the air, " + Where(survey_, jet));
        pendingShift_ = 0;
        return;
    }
    // A press the plan in hand has for this very step goes in whatever the search rhythm.
    if (!committed_.empty() && DueNow(committed_.front().step)) {
        const Move move = committed_.front().move;
        committed_.erase(committed_.begin());
        Execute(world, pad, move, Where(survey_, jet));
        return;
    }
    const bool settled =
        jet.shiftState() == game::ShiftState::LOCKED && jet.jumpState() == game::JumpState::LOCKED;
    if (!settled || step_ < nextSearch_) return;
    nextSearch_ = step_ + options_.planner.decisionFrames;

    float boostGauge = 0, boostMax = 100;
    if (game::BoostHandler* b = jet.boostHandler(); b && b->boostSlider && b->object().activeInHierarchy()) {
        boostGauge = b->boostSlider->value();
        boostMax = b->boostSlider->maxValue();
    }
    float fuel = 100;
    bool fuelRunning = false;
    if (auto* f = world.FindComponent<game::FuelHandler>(); f && f->fuelSlider) {
        fuel = f->fuelSlider->value();
        fuelRunning = true;
    }
    const bool timerRunning = world.FindComponent<game::TimerHandler>() != nullptr;

    if (!model_) {
        model_ = std::make_unique<JetModel>(survey_, JetModel::ParamsOf(jet, boostMax));
        boostPlanner_ = std::make_unique<FlightPlanner>(*model_);
        cruisePlanner_ = std::make_unique<FlightPlanner>(*model_);
    }
    PlannerOptions po = options_.planner;
    po.dt = stepTime_;
    po.unevenFrames = lastAdvance_ != 1.0;
    po.canShift = pad.Showing(Control::Left) && pad.Showing(Control::Right);
    po.canJump = pad.Showing(Control::Jump);
    po.fuelWorth = fuelRunning ? 1.0f / 25 : 0;
    const bool canBoost = options_.useBoost && pad.Showing(Control::Boost);
    po.boostWorth = canBoost ? 1.0f / 100 : 0;

    const JetState now = model_->StateOf(jet, boostGauge, fuel);
    // For time on a countdown; elsewhere the bar is kept for where only a boost gets through.
    const bool wantBoost = canBoost && boostGauge > 0 && timerRunning && step_ >= boostAllowedFrom_;

    const bool jetBoosting = jet.hasBoostStep() && !jet.boostFading();
    const std::string where = Where(survey_, jet);
    if (pad.Held(Control::Boost) && !jetBoosting) {
        // The bar ran dry under the held button; a new press is needed once it is refilled.
        pad.Release(world, Control::Boost, "boost bar empty, " + where);
        boostAllowedFrom_ = step_ + 1;
        planBoost_ = false;
    }

    if (options_.probeHazards) Probe(now, po);

    // The plan in hand, if flying it on from here still works: a search on a coarser grid of
    // moments could miss the one it counted on.
    std::vector<PlannedMove> ahead;
    for (const Due& m : committed_) ahead.push_back({static_cast<int>(std::ceil(m.step - step_)), m.move});
    if (!ahead.empty() && cruisePlanner_->Verify(now, ahead, po)) return;
    committed_.clear();

    Plan plan;
    bool boosting = false;
    if (wantBoost && !planBoost_) {
        JetState s = now;
        JetModel::Boost(s);
        plan = boostPlanner_->Search(s, po);
        simulated_ += boostPlanner_->framesSimulated();
        ++searches_;
        boosting = plan.alive;
    }
    if (!boosting) {
        JetState s = now;
        // A boost pressed for what is ahead is held till the bar is empty, as planned.
        if (s.boost == BoostStep::Rising && !planBoost_) JetModel::StopBoost(s);
        po.canBoost = canBoost && boostGauge > 0 && s.boost != BoostStep::Rising;
        plan = cruisePlanner_->Search(s, po);
        simulated_ += cruisePlanner_->framesSimulated();
        ++searches_;
        if (!plan.alive) ++hopeless_;
    }

    if (pad.Held(Control::Boost) && !boosting && !planBoost_) {
        pad.Release(world, Control::Boost, "too fast for what is ahead, " + where);
        boostAllowedFrom_ = step_ + kBoostRest;
    } else if (boosting) {
        pad.Hold(world, Control::Boost, "way clear, " + where);
    }
    if (!plan.alive || plan.moves.empty()) return;
    for (const PlannedMove& m : plan.moves) committed_.push_back({step_ + m.frame, m.move});
    if (DueNow(committed_.front().step)) {
        const Move move = committed_.front().move;
        committed_.erase(committed_.begin());
        Execute(world, pad, move, where);
    }
}

}  // namespace tools
