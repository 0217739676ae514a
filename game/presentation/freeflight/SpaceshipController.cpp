/*
 * Each update turns the held keys into a smoothed throttle, then a rotation, then a step forward.
 * The throttle carries over between frames, and the curve is applied when the speed is read, not
 * when the throttle is stored.
 */
#include "game/presentation/freeflight/SpaceshipController.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace game {

using engine::Key;

void SpaceshipController::Describe(engine::ComponentType<SpaceshipController>& t) {
    t.field("maxSpeed", &SpaceshipController::maxSpeed)
        .field("idleThrottle", &SpaceshipController::idleThrottle)
        .field("throttleSmooth", &SpaceshipController::throttleSmooth)
        .field("accelerationCurve", &SpaceshipController::accelerationCurve)
        .field("turnRates", &SpaceshipController::turnRates);
}

float SpaceshipController::EvaluateCurve(const std::vector<engine::Vec2>& keys, float t) {
    // An empty curve passes the throttle through unchanged.
    if (keys.empty()) return t;
    if (t <= keys.front().x) return keys.front().y;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const engine::Vec2 &a = keys[i - 1], &b = keys[i];
        // Keys (0, 0), (0.5, 0.2), (1, 1) at 0.75 fall halfway along the second line and give 0.6.
        if (t <= b.x) return b.x > a.x ? engine::Lerp(a.y, b.y, (t - a.x) / (b.x - a.x)) : b.y;
    }
    return keys.back().y;
}

void SpaceshipController::OnUpdate() {
    const engine::Input& in = world().input();
    float dt = world().time().deltaTime;
    auto axis = [&](Key minus1, Key minus2, Key plus1, Key plus2) {
        // Gives -1, 0 or 1; opposite keys held together cancel out.
        return static_cast<float>((in.GetKey(plus1) || in.GetKey(plus2)) -
                                  (in.GetKey(minus1) || in.GetKey(minus2)));
    };

    float wanted = in.GetKey(Key::W) ? 1.0f : in.GetKey(Key::S) ? 0.0f : idleThrottle;
    // Closes a share of the gap: at 60 frames a second and the default 1.5, 2.5% a frame.
    throttle_ = engine::Lerp(throttle_, engine::Clamp01(wanted), dt * throttleSmooth);

    float pitch = axis(Key::Up, Key::Up, Key::Down, Key::Down);  // nose down on the down arrow
    float yaw = axis(Key::A, Key::Left, Key::D, Key::Right);
    float roll = axis(Key::E, Key::E, Key::Q, Key::Q);
    engine::Object& o = object();
    // Multiplying on the right turns the ship about its own axes, and doing it before the move
    // makes the step follow the new heading.
    o.SetLocalRotation(o.localRotation() * engine::Euler(pitch * turnRates.x * dt, yaw * turnRates.y * dt,
                                                         roll * turnRates.z * dt));
    o.Translate(o.forward() * (maxSpeed * SpeedFactor() * dt));
}

}  // namespace game
