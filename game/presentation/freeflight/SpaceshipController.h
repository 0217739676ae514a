#pragma once
// A ship flown freely with the keys: throttle up (W) or down (S), turn (A/D or the side arrows),
// pitch (the up and down arrows), roll (Q/E). The throttle input is smoothed over time and fed
// through an acceleration curve; the result, SpeedFactor, scales the ship's speed and is what
// its engine effects read (plasma, flares, trail). Not part of the game's level flow: it flies
// the "FreeFlight" scene.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace game {

class SpaceshipController final : public engine::Component {
public:
    STARLANE_COMPONENT(SpaceshipController);

    float maxSpeed = 60;          // units per second at a speed factor of 1
    float idleThrottle = 0.2f;    // the throttle with neither key held
    float throttleSmooth = 1.5f;  // per second: how fast the input follows the keys
    // (throttle, speed factor) keys in throttle order; straight lines between them, held flat
    // past the ends.
    std::vector<engine::Vec2> accelerationCurve{{0, 0}, {1, 1}};
    engine::Vec3 turnRates{60, 75, 120};  // degrees per second: pitch, yaw, roll at full input

    // The acceleration curve at the smoothed throttle input.
    float SpeedFactor() const { return EvaluateCurve(accelerationCurve, throttle_); }
    // Its own placement, for whatever follows it.
    engine::Object& CachedTransform() const { return object(); }
    float throttle() const { return throttle_; }  // smoothed input, 0 to 1

    static float EvaluateCurve(const std::vector<engine::Vec2>& keys, float t);

    static void Describe(engine::ComponentType<SpaceshipController>& t);

protected:
    void OnUpdate() override;

private:
    float throttle_ = 0;
};

}  // namespace game
