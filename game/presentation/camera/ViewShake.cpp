/*
 * Apply undoes its last turn, adds a new one sized by Level, and only then moves the clock on, so
 * the frame of a kick shows full strength.
 */
#include "game/presentation/camera/ViewShake.h"

#include <cmath>

namespace game {

float ViewShake::Level(float since, float time) {
    if (since < 0 || since >= time) return 0;
    // Squared, so halfway through a quarter of the strength is left.
    float left = 1 - since / time;
    return left * left;
}

void ViewShake::Apply(engine::Object& view, const engine::FrameTime& t, float degrees, float frequency,
                      float time) {
    // An exact match means nothing has aimed the view since. The offset was multiplied on the
    // right, so its inverse must be too.
    if (view.rotation() == shaken_) view.SetRotation(shaken_ * engine::Inverse(offset_));
    offset_ = engine::kIdentity;

    level_ = Level(since_, time);
    if (level_ > 0) {
        // Unrelated wobbles, so the view never swings along one line.
        float phase = static_cast<float>(t.time) * frequency, a = degrees * level_;
        offset_ = engine::Euler(a * std::sin(phase), a * 0.8f * std::sin(phase * 1.37f + 1.9f),
                                a * 0.5f * std::sin(phase * 0.71f));
        view.SetRotation(view.rotation() * offset_);
    }
    shaken_ = view.rotation();

    if (since_ >= 0) {
        since_ += t.deltaTime;
        if (since_ >= time) since_ = -1;
    }
}

}  // namespace game
