/*
 * Adds the interface's component types to the registry that ComponentRegistry::Get returns.
 * Graphic and Selectable are left out, being bases of types registered here.
 */
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Ui.h"

namespace engine {

void RegisterUiComponents() {
    auto& r = ComponentRegistry::Get();
    r.Register<Canvas>();
    r.Register<UIRect>();
    r.Register<Text>();
    r.Register<Image>();
    r.Register<Button>();
    r.Register<Slider>();
    r.Register<Dropdown>();
    r.Register<FocusGroup>();
    r.Register<TextMesh>();
    r.Register<LogMessage>();
    r.Register<Dismiss>();
}

}  // namespace engine
