/*
 * Keeps one stopper at each end of a path, on enabling and whenever the path reports a change.
 * Both routes end in CreateStoppers, which looks for stoppers by name first, so repeated runs move
 * the same pair. Giving the road mesh its collider is a separate step that the stoppers do not
 * depend on.
 */
#include "game/track/Path.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshFilter.h"
#include "game/track/RoadCollider.h"

namespace game {

void Path::Describe(engine::ComponentType<Path>& t) {
    DescribeTool(t);
    t.field("stopperPrefab", &Path::stopperPrefab).field("isCurved", &Path::isCurved);
}

void Path::OnEnabled() {
    if (pathComponent) CreateStoppers();
}

void Path::CreateStoppers() {
    const engine::VertexPath& path = pathComponent->path();
    const int n = path.NumPoints();
    firstVertex = path.localPoints[0];
    lastVertex = path.localPoints[n - 1];

    firstStopper = FindOrCreateStopper("First Stopper", firstVertex);
    lastStopper = FindOrCreateStopper("Last Stopper", lastVertex);
    // Set for reused stoppers too, so one stored with the level follows when the path's ends move.
    firstStopper->SetLocalPosition(firstVertex);
    lastStopper->SetLocalPosition(lastVertex);
}

engine::Object* Path::FindOrCreateStopper(const char* name, const engine::Vec3& at) {
    if (engine::Object* existing = object().FindChild(name)) return existing;
    NeedReferences({{stopperPrefab, "stopperPrefab"}});
    engine::Object* stopper = world().Instantiate(stopperPrefab, at, engine::kIdentity, &object());
    stopper->SetName(name);
    return stopper;
}

void Path::CreateColliders() {
    pathMeshHolder = object().FindChild("Road Mesh Holder");
    engine::Object* holder = pathMeshHolder.get();
    // An existing collider is kept as it is, even if isCurved has changed since.
    if (!holder || holder->GetComponent<engine::Collider>()) return;
    const auto* filter = holder->GetComponent<engine::MeshFilter>();
    AddRoadCollider(*holder, filter ? filter->mesh.get() : nullptr, isCurved);
}

}  // namespace game
