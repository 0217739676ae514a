/*
 * Each update writes the clamped field over the world's time scale: -1 becomes 0 and 250 becomes
 * 100.
 */
#include "game/presentation/ambient/TimeScale.h"

#include "engine/core/World.h"

namespace game {

void TimeScale::Describe(engine::ComponentType<TimeScale>& t) {
    t.field("m_timeScale", &TimeScale::m_timeScale);
}

void TimeScale::OnUpdate() { world().SetTimeScale(engine::Clamp(m_timeScale, 0.0f, kMax)); }

}  // namespace game
