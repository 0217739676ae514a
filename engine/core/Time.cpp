/*
 * Answers each Time call from the current world's frame time, looked up anew every time.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {
namespace {
const FrameTime& Now() {
    // Without a current world the defaults apply: time scale 1, fixed step 0.02 and zero for the
    // rest.
    static const FrameTime none{};
    World* w = World::Current();
    return w ? w->time() : none;
}
}  // namespace

float Time::deltaTime() { return Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::timeScale() { return Now().timeScale; }
void Time::SetTimeScale(float scale) {
    if (World* w = World::Current()) w->SetTimeScale(scale);
}
// The world sums in double; only the result is narrowed.
float Time::time() { return static_cast<float>(Now().time); }
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
long Time::frameCount() { return Now().frameCount; }

}  // namespace engine
