/*
 * Turns a variant into a shader program and keeps it under a packed integer key. Get builds at the
 * first request, putting the variant's defines ahead of the shared mesh sources, while Find only
 * looks.
 */
#include "engine/render/gl/GlMeshPrograms.h"

#include <string>

namespace engine {

// Shading and fog mode must each fit 2 bits and each light count 4, or neighbouring fields run
// together. Textured, fog mode 2 and one sun add 4 + 16 + 32 = 52 to the shading.
std::uint32_t MeshVariant::Key() const {
    return static_cast<std::uint32_t>(shading) | (textured ? 1u : 0u) << 2 |
           static_cast<std::uint32_t>(fogMode) << 3 | static_cast<std::uint32_t>(directional) << 5 |
           static_cast<std::uint32_t>(local) << 9 | (perVertex ? 1u : 0u) << 13 | (faces ? 1u : 0u) << 14;
}

std::string MeshVariant::Defines() const {
    int s = shading == ShaderKind::Lit ? 0 : shading == ShaderKind::Unlit ? 1 : 2;
    bool lit = s == 0;
    return "#define SHADING " + std::to_string(s) + "\n#define TEXTURED " + (textured ? "1" : "0") +
           "\n#define FOG_MODE " + std::to_string(fogMode) + "\n#define DIRECTIONAL " +
           std::to_string(lit ? directional : 0) + "\n#define LOCAL " + std::to_string(lit ? local : 0) +
           "\n#define PER_VERTEX " + (lit && perVertex ? "1" : "0") + "\n#define FLAT_FACES " +
           (faces ? "1" : "0") + "\n";
}

GlMeshPrograms::Program* GlMeshPrograms::Find(const MeshVariant& v) const {
    auto it = programs_.find(v.Key());
    return it != programs_.end() && it->second->shader.ok() ? it->second.get() : nullptr;
}

GlMeshPrograms::Program* GlMeshPrograms::Get(const MeshVariant& v) {
    std::uint32_t key = v.Key();
    auto it = programs_.find(key);
    if (it != programs_.end()) return it->second->shader.ok() ? it->second.get() : nullptr;
    auto p = std::make_unique<Program>();
    std::string defines = v.Defines();
    p->shader.Build("mesh", defines + glsl::kMeshVertex, defines + glsl::kMeshFragment);
    Program* out = p->shader.ok() ? p.get() : nullptr;
    // A failed build is stored too, so later calls return null without compiling again.
    programs_.emplace(key, std::move(p));
    return out;
}

}  // namespace engine
