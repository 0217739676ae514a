#pragma once
// A shake of the view that dies away: pitch, yaw and a little roll wobbling on sines of game
// time, so a replay shakes the same way. It turns the camera after the chase has aimed it and
// takes itself out again the next frame should nothing have re-aimed it since, so the view never
// drifts. The component that owns one keeps the designer's numbers and passes them in.

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Math.h"

namespace game {

class ViewShake {
public:
    // Strength (0-1) a time after the kick: full at once, easing out to nothing at `time`.
    static float Level(float since, float time);

    void Kick() { since_ = 0; }
    // Once a frame, after the chase: takes out what this left on the view last frame, unless the
    // view was aimed since, then turns it by up to `degrees`, wobbling at `frequency` radians a
    // second and dying away over `time` seconds from the kick.
    void Apply(engine::Object& view, const engine::FrameTime& t, float degrees, float frequency, float time);

    float level() const { return level_; }

private:
    float since_ = -1;  // seconds since the kick; below 0 when there is none
    float level_ = 0;
    engine::Quat shaken_{engine::kIdentity};  // the rotation this left on the view
    engine::Quat offset_{engine::kIdentity};  // and the shake in it
};

}  // namespace game
