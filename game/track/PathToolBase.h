#pragma once
// Base of the path tools that also run while a level is edited: they hold the path they work
// on and get a hook to call when it changes.

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"

namespace game {

class PathToolBase : public engine::Component {
public:
    engine::Ref<engine::PathCreator> pathComponent;
    bool autoUpdate = true;  // for the level editor; the game never reads it
    engine::Event<> onDestroyed;

    void TriggerUpdate() { PathUpdated(); }

protected:
    virtual void PathUpdated() = 0;
    void OnDestroyed() override { onDestroyed.Raise(); }

    template <class T>
    static void DescribeTool(engine::ComponentType<T>& t) {
        t.template field<engine::Ref<engine::PathCreator>>("pathComponent", &T::pathComponent)
            .template field<bool>("autoUpdate", &T::autoUpdate);
    }
};

}  // namespace game
