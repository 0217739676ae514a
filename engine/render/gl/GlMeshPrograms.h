#pragma once
// The mesh programs, one per variant, built on first use: a material's shading, whether it has a
// texture, the fog mode and the number of suns and of point/spot lights are fixed in each
// program, so no pixel pays for branches or lights it does not have. Flat faces lit by suns
// alone are lit at their vertices, which gives the same colours for less work per pixel.
//
// Budget (1280x720 on the software renderer): the per-pixel cost of a lit program grows with its
// light count; keep large surfaces (planets, sky, ground) on suns only, or on few local lights.

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Material.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlShaderSources.h"

namespace engine {

struct MeshVariant {
    ShaderKind shading = ShaderKind::Lit;
    bool textured = false;
    int fogMode = 0;      // 0 off, 1 linear, 2 exp, 3 exp squared
    int directional = 0;  // suns (lit only)
    int local = 0;        // point and spot lights (lit only)
    bool perVertex = false;
    bool faces = false;  // colour and light constant per face: one vertex of each triangle carries them

    std::uint32_t Key() const;
    std::string Defines() const;  // the GLSL lines that select it
};

class GlMeshPrograms {
public:
    // What was last set on a program, so a draw sets only what changed.
    struct Program {
        GlShader shader;
        long cameraStamp = -1;
        std::array<int, glsl::kMaxLights> lights{};
        int lightCount = -1;
    };

    // Null when the variant failed to build (logged once).
    Program* Get(const MeshVariant& v);
    // The variant if built already (and built well), else null; builds nothing.
    Program* Find(const MeshVariant& v) const;
    std::size_t size() const { return programs_.size(); }

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<Program>> programs_;
};

}  // namespace engine
