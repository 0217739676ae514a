/*
 * Smooths the frame time in OnUpdate, then formats it with Text and draws it in OnGUI. Toggle
 * looks for its own readout among the root objects and flips it, or makes one.
 */
#include "game/presentation/ambient/FPSDisplay.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"

namespace game {

void FPSDisplay::OnUpdate() { deltaTime += (world().time().unscaledDeltaTime - deltaTime) * 0.1f; }

std::string FPSDisplay::Text(float dt) {
    // Halves round away from zero, as the readout's number format does.
    double ms = std::round(static_cast<double>(dt) * 1000 * 10) / 10;
    // Written as a negation so that NaN takes this branch too, along with zero and negative times.
    if (!(dt > 0)) return fmt::format("{:.1f} ms (\u221e fps)", ms);
    return fmt::format("{:.1f} ms ({:.0f} fps)", ms, std::round(1.0 / static_cast<double>(dt)));
}

void FPSDisplay::Toggle(engine::World& world) {
    for (std::size_t i = 0; i < world.rootCount(); ++i) {
        engine::Object* o = world.root(i);
        if (o->name() == kToggledName && o->persistent() && o->GetComponent<FPSDisplay>() &&
            !o->destroyPending()) {
            o->SetActive(!o->activeSelf());
            return;
        }
    }
    engine::Object* o = world.CreateObject(kToggledName);
    o->AddComponent<FPSDisplay>();
    world.MarkPersistent(o);
}

void FPSDisplay::OnGUI() {
    int w = engine::Screen::width(), h = engine::Screen::height();
    engine::GUIStyle style;
    style.alignment = engine::TextAnchor::UpperLeft;
    // Multiplying first matters in whole numbers: 1080 * 4 / 100 is 43, while 4 / 100 alone would
    // be 0.
    style.fontSize = h * 4 / 100;
    style.textColour = {0.8f, 0.8f, 0.8f, 1};
    engine::GUI::Label({0, 0, static_cast<float>(w), static_cast<float>(h * 2 / 100)}, Text(deltaTime),
                       style);
}

}  // namespace game
