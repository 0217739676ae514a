/*
 * Chooses the collider by the curved flag and fills it only when there is a mesh, but adds it to
 * the holder either way.
 */
#include "game/track/RoadCollider.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"

namespace game {

engine::Collider* AddRoadCollider(engine::Object& holder, const engine::Mesh* mesh, bool curved) {
    if (curved) {
        auto* collider = holder.AddComponent<engine::MeshCollider>();
        if (mesh) {
            auto shape = std::make_shared<engine::CollisionMesh>();
            // Copied, so rewriting the render mesh later does not change the collider's shape.
            shape->vertices = mesh->vertices;
            shape->indices = mesh->AllTriangles();
            collider->SetMesh(std::move(shape));
        }
        return collider;
    }
    auto* box = holder.AddComponent<engine::BoxCollider>();
    if (mesh) {
        box->centre = mesh->bounds().center;
        box->size = mesh->bounds().size;
    }
    return box;
}

}  // namespace game
