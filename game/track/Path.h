#pragma once
// The light path tool: keeps the stoppers "First Stopper" and "Last Stopper" at the two ends of
// its path, reusing stoppers already stored with the level, and can give an existing
// "Road Mesh Holder" child its collider.

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/track/PathToolBase.h"

namespace game {

class Path final : public PathToolBase {
public:
    STARLANE_COMPONENT(Path);

    engine::TemplateRef stopperPrefab;
    engine::Ref<engine::Object> pathMeshHolder;
    engine::Vec3 firstVertex{0, 0, 0};  // in the path's local space
    engine::Vec3 lastVertex{0, 0, 0};
    bool isCurved = false;
    engine::Ref<engine::Object> firstStopper;
    engine::Ref<engine::Object> lastStopper;

    void CreateStoppers();
    void CreateColliders();

    static void Describe(engine::ComponentType<Path>& t);

protected:
    void PathUpdated() override { CreateStoppers(); }
    void OnEnabled() override;

private:
    engine::Object* FindOrCreateStopper(const char* name, const engine::Vec3& at);
};

}  // namespace game
