/*
 * Draws a bar from the world's background load, once on being enabled and again on each late
 * update. It keeps no copy of the progress, so a load that starts, fails or disappears shows at
 * the next update.
 */
#include "game/level/LoadingProgress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/Errors.h"
#include "engine/core/World.h"

namespace game {

namespace {
// A load reports 0.9 once built; the rest is the switch itself.
constexpr float kBuilt = 0.9f;
}  // namespace

void LoadingProgress::Describe(engine::ComponentType<LoadingProgress>& t) {
    t.field("bar", &LoadingProgress::bar)
        .field("fill", &LoadingProgress::fill)
        .field("percent", &LoadingProgress::percent);
}

void LoadingProgress::OnEnabled() { Show(); }

void LoadingProgress::OnLateUpdate() { Show(); }

void LoadingProgress::Show() {
    if (!bar || !fill)
        throw engine::AuthoringError("LoadingProgress on '" + object().path() +
                                     "': bar and fill must be set");
    const auto& load = world().backgroundLoad();
    const bool loading = load && !load->failed();
    // Switches the bar only when its state differs, not on every frame.
    if (bar->activeSelf() != loading) bar->SetActive(loading);
    if (!loading) return;
    // Stretches 0 to 0.9 over the full bar: 0.45 gives 0.5 and "50%", and anything from 0.9 up is
    // held at 100%.
    const float done = std::clamp(load->progress() / kBuilt, 0.0f, 1.0f);
    fill->SetFillAmount(done);
    if (percent) percent->text = std::to_string(static_cast<int>(std::lround(done * 100))) + "%";
}

}  // namespace game
