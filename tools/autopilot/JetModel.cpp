/*
 * Copies the real jet's state into a plain JetState and advances that copy one frame at a time.
 * Step works out speed and gauges first, then position, then rotation, and only then tests the
 * jet's box against the survey's things and tracks. A newly touched track can take the jet over
 * through Lock, which changes the track and distance that the next frame's path following starts
 * from. Queries fill scratch vectors shared by the const methods, so one model must not be used
 * from two threads at once.
 */
#include "tools/autopilot/JetModel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/ship/ShipConstants.h"
#include "game/ship/Spaceship.h"

namespace tools {
namespace {

using engine::Vec3;
using game::ActiveState;
using game::JumpState;
using game::ShiftState;

// These rates are per second: speedTime climbs from 0 to 1 in 2 seconds, boostTime in half a
// second.
constexpr float kStartRampRate = 0.5f;
constexpr float kBoostRampRate = 2;
constexpr float kLostBelow = -40;
constexpr float kLane = 20;
constexpr float kFinishSpan = 60;  // how far beside, above and below a gate the jet counts as passing it

bool Contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Clamps the offset from the centre along each box axis to the half size, so a point already
// inside comes back as itself.
Vec3 ClosestPointIn(const OrientedBox& box, const Vec3& p) {
    const Vec3 d = p - box.centre;
    Vec3 q = box.centre;
    for (int i = 0; i < 3; ++i) {
        const float h = i == 0 ? box.half.x : i == 1 ? box.half.y : box.half.z;
        q += box.axis[i] * engine::Clamp(glm::dot(d, box.axis[i]), -h, h);
    }
    return q;
}

}  // namespace

// Only the gate's x and y half sizes grow; its depth along z stays, so the column is met only
// while the jet passes the gate itself, not on the approach.
OrientedBox FinishColumn(const OrientedBox& gate) {
    OrientedBox column = gate;
    column.half.x += kFinishSpan;
    column.half.y += kFinishSpan;
    return column;
}

JetParams JetModel::ParamsOf(const game::Spaceship& jet, float boostMax) {
    JetParams p;
    p.cruiseSpeed = jet.cruiseSpeed;
    // A jet without a boost speed of its own gets half its cruise speed: 80 gives 40.
    p.boostSpeed = jet.boostSpeed() > 0 ? jet.boostSpeed() : jet.cruiseSpeed * 0.5f;
    p.shiftSpeed = jet.shiftSpeed;
    p.maxJumpSpeed = jet.maxJumpSpeed;
    p.boostDrain = jet.GetBoostDepletionRate();
    p.boostMax = boostMax;
    p.fuelDrain = jet.mileage > 0 ? jet.GetFuelDepletionRate() : 0;
    p.rule = jet.endOfPathInstruction;
    if (auto* box = jet.object().GetComponent<engine::BoxCollider>()) {
        p.boxCentre = box->centre;
        // A mirrored object has a negative scale; without abs the half size would turn negative
        // and the overlap test would fail.
        p.boxHalf = glm::abs(box->size * jet.object().lossyScale()) * 0.5f;
    }
    return p;
}

JetState JetModel::StateOf(const game::Spaceship& jet, float boostGauge, float fuel) const {
    JetState s;
    s.position = jet.object().position();
    s.rotation = jet.object().rotation();
    s.track = survey_.TrackOf(jet.currentPathComponent());
    s.distanceOnPath = jet.distanceOnPath();
    s.distanceTotal = jet.GetDistanceTravelled();
    s.pathPosition = jet.pathPosition();
    s.laneX = jet.laneVector().x;
    s.shiftTargetX = jet.shiftToLane().x;
    s.shiftDir = s.shiftTargetX > 0 ? 1 : s.shiftTargetX < 0 ? -1 : 0;
    s.shift = jet.shiftState();
    s.jump = jet.jumpState();
    s.jumpY = jet.jumpVector().y;
    s.jumpSpeed = jet.jumpSpeed();
    s.speed = jet.speed();
    s.speedTime = jet.speedTime();
    s.boostTime = jet.boostSpeedTime();
    s.boost = !jet.hasBoostStep() ? BoostStep::None
              : jet.boostFading() ? BoostStep::Fading
                                  : BoostStep::Rising;
    s.boostGauge = boostGauge;
    s.fuel = fuel;
    s.active = jet.activeState();
    // Whatever it overlaps now it has already touched: only new contacts count.
    const OrientedBox box = BoxOf(s);
    survey_.PiecesNear(box, pieceScratch_);
    // Neighbouring pieces of one track can both overlap the box, so a track already listed is
    // passed over.
    for (const auto& pr : pieceScratch_) {
        const Track& t = survey_.tracks()[static_cast<std::size_t>(pr.track)];
        if (!Contains(s.touching, pr.track) && Overlap(box, t.pieces[static_cast<std::size_t>(pr.piece)]))
            s.touching.push_back(pr.track);
    }
    return s;
}

OrientedBox JetModel::BoxOf(const JetState& s) const {
    return OrientedBox::At(s.position + s.rotation * params_.boxCentre, s.rotation, params_.boxHalf);
}

// Only sets the goal; PositionStep does the sliding. A press during a shift that is still under
// way is ignored.
void JetModel::ShiftLeft(JetState& s) {
    if (s.shift != ShiftState::LOCKED) return;
    s.shiftDir = -1;
    s.shiftTargetX = -kLane;
    s.shift = ShiftState::SHIFTING;
}

void JetModel::ShiftRight(JetState& s) {
    if (s.shift != ShiftState::LOCKED) return;
    s.shiftDir = 1;
    s.shiftTargetX = kLane;
    s.shift = ShiftState::SHIFTING;
}

// Refused in mid-shift and in the air, so there is no second jump. The shift commands do not look
// at the jump, so jump then shift works while shift then jump has to wait for the lock.
void JetModel::Jump(JetState& s, const JetParams& p) {
    if (s.shift != ShiftState::LOCKED || s.jump == JumpState::JUMP || s.jump == JumpState::FREE) return;
    s.jump = JumpState::JUMP;
    s.jumpY = 0;
    s.jumpSpeed = p.maxJumpSpeed;
}

// boostTime is left alone, so a press during the fade climbs again from the level reached.
void JetModel::Boost(JetState& s) {
    if (s.boostGauge == 0) return;
    s.boost = BoostStep::Rising;
}

void JetModel::StopBoost(JetState& s) { s.boost = BoostStep::Fading; }

StepReport JetModel::Step(JetState& s, float dt) const {
    StepReport report;
    // An ended state is not moved and its time stands still. Any state other than START or FINISH,
    // IDLE included, reports Crashed, so a miss is reported as Missed only by the step in which it
    // happens.
    if (s.active != ActiveState::START) {
        report.outcome = s.active == ActiveState::FINISH ? Outcome::Finished : Outcome::Crashed;
        return report;
    }
    s.time += dt;
    s.speed = engine::Lerp(0, params_.cruiseSpeed, s.speedTime);
    s.speedTime += kStartRampRate * dt;
    if (s.boost != BoostStep::None) {
        // The boost comes on top of the ramped cruise speed: with the default parameters, 80 + 40
        // = 120 at full boost.
        s.speed = engine::Lerp(0, params_.boostSpeed, s.boostTime) + s.speed;
        if (s.boost == BoostStep::Rising) {
            s.boostTime = engine::Clamp(s.boostTime + kBoostRampRate * dt, 0.0f, 1.0f);
            s.boostGauge = engine::Clamp(s.boostGauge - params_.boostDrain * dt, 0.0f, params_.boostMax);
            // An empty gauge starts the fade rather than cutting the speed at once. At a drain of
            // 50 per second, a gauge of 100 lasts 2 seconds.
            if (s.boostGauge == 0) s.boost = BoostStep::Fading;
        } else {
            s.boostTime = engine::Clamp(s.boostTime - kBoostRampRate * dt, 0.0f, 1.0f);
            if (s.boostTime == 0) s.boost = BoostStep::None;
        }
    }
    s.fuel = std::max(0.0f, s.fuel - params_.fuelDrain * dt);

    Outcome outcome = Outcome::Flying;
    // Position comes first, so the lane offset uses the rotation left by the frame before, while
    // the contact box gets the new one. Swapping the calls would move the jet sideways in bends.
    PositionStep(s, dt, outcome);
    RotationStep(s);
    // A miss skips the contacts, so nothing touched in this frame can still count.
    if (outcome != Outcome::Flying) {
        s.active = ActiveState::CRASH;
        report.outcome = outcome;
        return report;
    }
    Contacts(s, report);
    return report;
}

void JetModel::PositionStep(JetState& s, float dt, Outcome& outcome) const {
    const float step = s.speed * dt;
    s.distanceOnPath += step;
    s.distanceTotal += step;
    if (s.track < 0) {
        s.pathPosition = s.position;
    } else {
        // Once the distance reaches the path's length, the path no longer gives the position: it
        // grows by step along the current heading, which carries the jet over a gap towards
        // another track.
        engine::PathCreator* path = survey_.tracks()[static_cast<std::size_t>(s.track)].path.get();
        if (!path)
            s.pathPosition = s.position;
        else if (s.distanceOnPath / path->length() >= 1)
            s.pathPosition = s.pathPosition + (s.rotation * engine::vec3::forward) * step;
        else
            s.pathPosition = path->GetPointAtDistance(s.distanceOnPath, params_.rule);
    }

    // In FREE, jumpSpeed counts downwards and grows; in JUMP it counts upwards and shrinks. The
    // switch happens in a frame of its own with jumpSpeed at or just below zero, so the fall
    // begins almost from rest.
    if (s.jump == JumpState::FREE) {
        s.jumpY -= s.jumpSpeed * dt;
        s.jumpSpeed += dt * game::ShipConstants::JUMP_FREE_FALL_FACTOR;
        if (s.jumpY < kLostBelow) {
            s.shift = ShiftState::MISSED;
            outcome = Outcome::Missed;
        }
    } else if (s.jump == JumpState::JUMP) {
        if (s.jumpSpeed > 0) {
            s.jumpY += s.jumpSpeed * dt;
            s.jumpSpeed -= dt * game::ShipConstants::JUMP_UP_SPEED_FACTOR;
        } else {
            s.jump = JumpState::FREE;
        }
    }

    if (s.shift == ShiftState::SHIFTING || s.shift == ShiftState::LOCKING) {
        s.laneX = engine::MoveTowards(s.laneX, s.shiftTargetX, params_.shiftSpeed * dt);
        // Arriving while LOCKING means the jet is centred on its track. Arriving while still
        // SHIFTING means no new track was met: fatal on the ground, but a jumping jet may yet
        // land. The exact compare relies on MoveTowards ending on the target itself.
        if (s.shiftDir != 0 && s.laneX == s.shiftTargetX) {
            if (s.shift == ShiftState::LOCKING) {
                s.shift = ShiftState::LOCKED;
            } else if (s.jump == JumpState::LOCKED) {
                s.shift = ShiftState::MISSED;
                outcome = Outcome::Missed;
            }
        }
    }
    // The jump lifts along the world's up, while the lane offset follows the jet's own right, so
    // it tilts with a banked track.
    s.position = (s.pathPosition + Vec3{0, s.jumpY, 0}) + s.rotation * Vec3{s.laneX, 0, 0};
}

void JetModel::RotationStep(JetState& s) const {
    if (s.track < 0) return;
    if (engine::PathCreator* path = survey_.tracks()[static_cast<std::size_t>(s.track)].path.get())
        s.rotation = path->GetRotationAtDistance(s.distanceOnPath, params_.rule);
}

// Things are judged before tracks, and a crash or finish returns at once, leaving touching as it
// was. Pickups noted in taken are skipped, so one is not counted again on the next frame.
void JetModel::Contacts(JetState& s, StepReport& report) const {
    const OrientedBox jet = BoxOf(s);
    survey_.ThingsNear(jet, thingScratch_);
    for (int i : thingScratch_) {
        const Thing& th = survey_.things()[static_cast<std::size_t>(i)];
        if (!th.present() || Contains(s.taken, i)) continue;
        float margin = 0;
        if (IsHazard(th.kind))
            margin = i == target_ ? -margins_.pickup : margins_.hazard;  // the sought one: a real touch
        else if (IsPickup(th.kind))
            margin = -margins_.pickup;
        if (!Overlap(jet, margin == 0 ? th.box : th.box.Grown(margin))) {
            // Over or under the finish gate the station is never finished: as bad as a crash.
            if (th.kind == ThingKind::Finish && Overlap(jet, FinishColumn(th.box))) {
                s.active = ActiveState::CRASH;
                report.outcome = Outcome::Crashed;
                report.thing = i;
                return;
            }
            continue;
        }
        if (IsHazard(th.kind) || (th.kind == ThingKind::Finish && target_ >= 0)) {
            const bool sought = i == target_;
            s.active = sought ? ActiveState::FINISH : ActiveState::CRASH;
            report.outcome = sought ? Outcome::Finished : Outcome::Crashed;
            report.thing = i;
            return;
        }
        if (th.kind == ThingKind::Finish) {
            s.active = ActiveState::FINISH;
            s.boost = BoostStep::None;
            report.outcome = Outcome::Finished;
            report.thing = i;
            return;
        }
        s.taken.push_back(i);
        if (th.kind == ThingKind::FuelCell) {
            ++report.fuelCells;
            // The gain is what really fitted: fuel at 30 goes to 80 and gains 50, at 70 it goes to
            // 100 and gains 30.
            const float before = s.fuel;
            s.fuel = s.fuel <= 50 ? s.fuel + 50 : 100;
            report.fuelGain += s.fuel - before;
        } else {
            ++report.boostCapsules;
            const float before = s.boostGauge;
            s.boostGauge = std::min(params_.boostMax, s.boostGauge + 50);
            report.boostGain += s.boostGauge - before;
        }
    }

    survey_.PiecesNear(jet, pieceScratch_);
    std::vector<int> now;
    now.reserve(4);
    for (const auto& pr : pieceScratch_) {
        if (Contains(now, pr.track)) continue;
        const Track& t = survey_.tracks()[static_cast<std::size_t>(pr.track)];
        if (Overlap(jet, t.pieces[static_cast<std::size_t>(pr.piece)])) now.push_back(pr.track);
    }
    // Only a track not touched in the last step can lock. That lets a jump leave its own track
    // while the boxes still overlap, and land on it again later. Lock ends both conditions tested
    // here, so of two new tracks only the first takes the jet.
    for (int t : now) {
        if (Contains(s.touching, t)) continue;
        if (s.jump != JumpState::LOCKED || s.shift == ShiftState::SHIFTING) Lock(s, t, jet);
    }
    // Replaced only after the loop, which compares against the contacts of the step before.
    s.touching = std::move(now);
}

void JetModel::Lock(JetState& s, int track, const OrientedBox& jetBox) const {
    const Track& t = survey_.tracks()[static_cast<std::size_t>(track)];
    // The touched piece nearest the jet gives the collider's closest point.
    Vec3 closest = s.position;
    float best = 1e30f;
    for (const OrientedBox& piece : t.pieces) {
        if (!Overlap(jetBox, piece)) continue;
        const Vec3 q = ClosestPointIn(piece, s.position);
        if (float d = engine::Distance(q, s.position); d < best) best = d, closest = q;
    }
    s.track = track;
    s.distanceOnPath = survey_.DistanceAlong(track, closest);
    // Turns the jet to the new track now; its position follows in the next step.
    RotationStep(s);
    if (s.jump == JumpState::FREE) s.jumpY = 0;
    if (s.shift == ShiftState::SHIFTING) {
        // Past the middle between lanes, the offset is restated from the new track: at -12 with
        // target -20 it becomes 8, the same place seen from a track 20 further left. The slide
        // then runs on to 0. At 10 or less the offset stays and shrinks to 0.
        if (std::abs(s.laneX) > 10) s.laneX -= s.shiftTargetX;
        s.shiftTargetX = 0;
        s.shift = ShiftState::LOCKING;
    }
    s.jump = JumpState::LOCKED;
}

}  // namespace tools
