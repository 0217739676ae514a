#pragma once
// Meshes by name, so scene and template files can name one: the built-in shapes ("Cube",
// "Quad", "Sphere"), meshes registered by code, and generators that build a mesh on first use
// (procedural jets, mines, planets). A named mesh is built once and shared.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Fields.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshLibrary {
public:
    static MeshLibrary& Get();

    MeshPtr Find(std::string_view name);  // null when unknown
    void Add(std::string name, MeshPtr mesh);
    void AddGenerator(std::string name, std::function<MeshPtr()> make);
    // Forgets registered and generated meshes; the built-ins stay available.
    void Clear();

private:
    MeshLibrary();
    void AddBuiltIns();
    std::unordered_map<std::string, MeshPtr> meshes_;
    std::unordered_map<std::string, std::function<MeshPtr()>> generators_;
};

// The built-in shapes, centred on the origin with clockwise front faces.
MeshPtr MakeCubeMesh(float size = 1);
MeshPtr MakeQuadMesh(float size = 1);  // in x-y, facing -z (towards a camera looking down +z)
MeshPtr MakeSphereMesh(float radius = 0.5f, int slices = 24, int stacks = 16);

// A mesh field: a library name or null. Clones share the mesh.
template <>
struct FieldTraits<MeshPtr> {
    static void Load(MeshPtr& v, const Json& j, const LoadContext& ctx);
    static void Copy(MeshPtr& dst, const MeshPtr& src, const CloneContext&) { dst = src; }
    static Json Dump(const MeshPtr& v) { return v ? Json(v->name) : Json(); }
};

}  // namespace engine
