#pragma once
// A progress bar for a loading panel or screen: shows how far the background load of the next
// scene has come, and hides itself while there is none (a scene loaded at once).

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class LoadingProgress final : public engine::Component {
public:
    STARLANE_COMPONENT(LoadingProgress);

    engine::Ref<engine::Object> bar;    // shown only while a background load is under way
    engine::Ref<engine::Image> fill;    // its fill amount follows the load, 0 to 1
    engine::Ref<engine::Text> percent;  // optional, "45%"

    static void Describe(engine::ComponentType<LoadingProgress>& t);

protected:
    void OnEnabled() override;
    void OnLateUpdate() override;

private:
    void Show();
};

}  // namespace game
