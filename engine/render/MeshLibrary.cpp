/*
 * Resolves mesh names to shared meshes and builds the cube, quad and sphere. Find looks among the
 * finished meshes first, then runs the generator of that name and keeps its result, so later
 * lookups return the same object. Loading a mesh field goes through Find, which means a generator
 * must be registered before data naming its mesh is loaded.
 */
#include "engine/render/MeshLibrary.h"

#include <cmath>

namespace engine {

MeshLibrary& MeshLibrary::Get() {
    static MeshLibrary library;
    return library;
}

MeshLibrary::MeshLibrary() { AddBuiltIns(); }

void MeshLibrary::AddBuiltIns() {
    generators_["Cube"] = [] { return MakeCubeMesh(); };
    generators_["Quad"] = [] { return MakeQuadMesh(); };
    generators_["Sphere"] = [] { return MakeSphereMesh(); };
}

MeshPtr MeshLibrary::Find(std::string_view name) {
    std::string n(name);
    if (auto it = meshes_.find(n); it != meshes_.end()) return it->second;
    // Reached only when no finished mesh has the name, so one registered with Add wins over a
    // generator.
    auto g = generators_.find(n);
    if (g == generators_.end()) return nullptr;
    MeshPtr m = g->second();
    // A null result is not stored, so the next Find runs the generator again.
    if (!m) return nullptr;
    // Saving a mesh field writes the mesh's own name, so an unnamed mesh takes its key; a name set
    // by the generator stays.
    if (m->name.empty()) m->name = n;
    meshes_[n] = m;
    return m;
}

void MeshLibrary::Add(std::string name, MeshPtr mesh) {
    if (mesh && mesh->name.empty()) mesh->name = name;
    meshes_[std::move(name)] = std::move(mesh);
}

void MeshLibrary::AddGenerator(std::string name, std::function<MeshPtr()> make) {
    // Drops the mesh already built under this name, so the next Find uses the new generator;
    // holders of the old mesh keep it. This must precede the move of name below.
    meshes_.erase(name);
    generators_[std::move(name)] = std::move(make);
}

void MeshLibrary::Clear() {
    meshes_.clear();
    // Also drops replacements made for built-in names; AddBuiltIns then restores the standard
    // ones.
    generators_.clear();
    AddBuiltIns();
}

MeshPtr MakeCubeMesh(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cube";
    float h = size * 0.5f;
    // Each face: outward normal n, and two in-face axes u, v with cross(v, u) == n so that
    // the corners below wind clockwise seen from outside.
    const Vec3 normals[6] = {vec3::right, vec3::left, vec3::up, vec3::down, vec3::forward, vec3::back};
    std::vector<std::uint32_t> tris;
    for (const Vec3& n : normals) {
        // The up axis would be parallel to the top and bottom normals and make the cross product
        // zero, so those two faces use forward.
        Vec3 v = std::abs(n.y) > 0.5f ? vec3::forward : vec3::up;
        Vec3 u = glm::cross(n, v);
        auto base = static_cast<std::uint32_t>(m->vertices.size());
        const Vec2 corners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (const Vec2& c : corners) {
            m->vertices.push_back((n + u * c.x + v * c.y) * h);
            m->normals.push_back(n);
            m->uv.push_back({(c.x + 1) * 0.5f, (c.y + 1) * 0.5f});
        }
        // Faces share no vertices, since each corner needs a different normal per face: 6 faces of
        // 4 give 24 vertices.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->SetTriangles(tris);
    m->RecalculateBounds();
    return m;
}

MeshPtr MakeQuadMesh(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    float h = size * 0.5f;
    m->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m->normals.assign(4, vec3::back);
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->SetTriangles({0, 1, 2, 0, 2, 3});
    m->RecalculateBounds();
    return m;
}

MeshPtr MakeSphereMesh(float radius, int slices, int stacks) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    slices = slices < 3 ? 3 : slices;
    stacks = stacks < 2 ? 2 : stacks;
    for (int i = 0; i <= stacks; ++i) {
        float polar = kPi * static_cast<float>(i) / static_cast<float>(stacks);  // 0 at the top
        // The last column repeats the first one's positions with u = 1 instead of 0, so the
        // texture does not run backwards across the seam. With 24 slices a row has 25 vertices.
        for (int j = 0; j <= slices; ++j) {
            float az = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
            Vec3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(j) / static_cast<float>(slices),
                             1 - static_cast<float>(i) / static_cast<float>(stacks)});
        }
    }
    std::vector<std::uint32_t> tris;
    auto row = static_cast<std::uint32_t>(slices + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(stacks); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(slices); ++j) {
            // With 24 slices, i = 1 and j = 0 give a = 25, b = 26 and, one row down, c = 50, d =
            // 51. In the top row a and b coincide at the pole, so triangle a, b, d has no area
            // there.
            std::uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
            tris.insert(tris.end(), {a, b, d, a, d, c});
        }
    m->SetTriangles(tris);
    m->RecalculateBounds();
    return m;
}

void FieldTraits<MeshPtr>::Load(MeshPtr& v, const Json& j, const LoadContext& ctx) {
    if (j.is_null()) {
        v.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a mesh name");
    MeshPtr m = MeshLibrary::Get().Find(j.get<std::string>());
    if (!m) ctx.Fail("unknown mesh '" + j.get<std::string>() + "'");
    v = std::move(m);
}

}  // namespace engine
