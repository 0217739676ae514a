/*
 * Hands a label to the UiSystem of the current world, making that system if the world has none
 * yet. With no world, or with a system that is not in its GUI stage, the label is dropped.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void GUI::Label(const Rect& rect, std::string_view text, const GUIStyle& style) {
    World* world = World::Current();
    if (!world) {
        Log::Error("GUI.Label called with no world: dropped");
        return;
    }
    UiSystem* ui = world->FindSubsystem<UiSystem>();
    if (!ui) {
        // Made now, so this frame's draw stage has already begun.
        ui = &world->GetSubsystem<UiSystem>();
        ui->OpenGUI();
    }
    if (!ui->inGUI()) {
        Log::Error("GUI.Label called outside OnGUI: dropped");
        return;
    }
    ui->AddLabel(rect, text, style);
}

}  // namespace engine
