#pragma once
// Builds a track's road: a closed slab along the vertex path, with a flat top of half-width
// roadWidth, an underside thickness below it and two side walls. Three sub-meshes (top,
// underside, sides) so the top can carry its own material. A plain object, one per mesh; it
// owns the "Road Mesh Holder" it shows the mesh on.
//
// Of the path it reads points, tangents, normals (the side direction), times, the space, the
// loop flag and the path-wide up direction. On 3D paths with flattenSurface (the default) the
// normals are not used at all, so PathCreator's normalsAngle does not matter here.

#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/path/PathCreator.h"
#include "engine/path/VertexPath.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class TrackMeshCreator {
public:
    float roadWidth = 2;               // half-width; its absolute value is used
    float thickness = 2;               // top to underside along the local up; negative puts the slab above
    bool flattenSurface = true;        // 3D paths: keep the top square to the path's up, not its twist
    engine::MaterialPtr roadMaterial;  // sub-mesh 0
    engine::MaterialPtr undersideMaterial;  // sub-meshes 1 and 2
    float textureTiling = 1;                // vertical texture scale of the road material
    // For a mesh that is never drawn (a collider's or an emitter's shape): corner positions and
    // the same triangles only, without normals, texture coordinates or the walls' corner copies.
    bool shapeOnly = false;
    engine::Ref<engine::Object> meshHolder;
    engine::Ref<engine::PathCreator> pathComponent;
    std::optional<engine::VertexPath> path;
    engine::Ref<engine::MeshFilter> meshFilter;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::MeshPtr mesh;

    explicit TrackMeshCreator(engine::PathCreator* pathComponent);

    // Builds (or rebuilds) the mesh on its holder, left at the world origin in the path's
    // local frame. Returns the holder; null when there is no path component.
    engine::Object* CreateTrack();

    // The road geometry alone, written over whatever mesh holds.
    static void BuildRoadMesh(const engine::VertexPath& path, float roadWidth, float thickness,
                              bool flattenSurface, engine::Mesh& mesh, bool shapeOnly = false);

private:
    void AssignMeshComponents();
    void AssignMaterials();
    void CreateRoadMesh();
};

}  // namespace game
