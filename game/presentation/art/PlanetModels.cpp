#include "game/presentation/art/PlanetModels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/assets/Shapes.h"
#include "game/presentation/art/ArtNames.h"

namespace game::art {

using engine::Colour;
using engine::Vec3;
using namespace engine::assets;

namespace {

struct PlanetStyle {
    std::array<Colour, 4> bands;  // from pole to equator, mirrored below
    float bandCount;              // bands from pole to pole
    float wobble;                 // how far bands wander with longitude
    float tilt;                   // degrees the band axis leans
    bool rings;
    Colour ringColour;
};

const PlanetStyle kStyles[kPlanetCount] = {
    {{Rgb(230, 240, 250), Rgb(120, 180, 220), Rgb(60, 120, 190), Rgb(40, 90, 160)}, 7, 0.10f, 10, false, {}},
    {{Rgb(250, 220, 160), Rgb(220, 150, 80), Rgb(190, 100, 50), Rgb(240, 190, 110)},
     11,
     0.06f,
     4,
     true,
     Rgb(210, 190, 150)},
    {{Rgb(200, 255, 210), Rgb(90, 200, 120), Rgb(40, 140, 90), Rgb(20, 100, 80)}, 6, 0.16f, 20, false, {}},
    {{Rgb(255, 210, 230), Rgb(200, 110, 170), Rgb(130, 60, 150), Rgb(80, 40, 120)},
     9,
     0.08f,
     -15,
     true,
     Rgb(200, 170, 230)},
    {{Rgb(255, 240, 200), Rgb(255, 170, 60), Rgb(220, 80, 30), Rgb(120, 30, 20)}, 5, 0.2f, 8, false, {}},
    {{Rgb(220, 230, 235), Rgb(150, 160, 175), Rgb(90, 100, 120), Rgb(50, 60, 80)}, 8, 0.12f, -25, false, {}},
};

// Smooth, repeatable ripple from a direction: a few sines, enough to bend the bands.
float Ripple(const Vec3& d, int seed) {
    float s = static_cast<float>(seed);
    return std::sin(3.1f * d.x + 1.7f * s) * std::cos(2.3f * d.z - s) +
           0.5f * std::sin(5.3f * d.z + 2.9f * d.x + s);
}

// Texture coordinates of the surface from each face's direction in the planet's own leaning
// frame: u round the band axis, v from pole to pole, so a banded texture runs with the bands. A
// face astride the seam at u = 0 takes its corners from the same side (the texture repeats).
void MapSurface(engine::Mesh& mesh, float tiltDegrees) {
    const engine::Quat unlean = engine::Inverse(engine::AngleAxis(tiltDegrees, engine::vec3::forward));
    mesh.uv.resize(mesh.vertices.size());
    const std::vector<std::uint32_t>& tris = mesh.GetTriangles(0);
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        engine::Vec2 uv[3];
        for (int k = 0; k < 3; ++k) {
            Vec3 d = engine::Rotate(unlean, engine::Normalized(mesh.vertices[tris[t + k]]));
            uv[k] = {0.5f + std::atan2(d.x, d.z) / (2 * engine::kPi),
                     0.5f + std::asin(std::clamp(d.y, -1.0f, 1.0f)) / engine::kPi};
        }
        float hi = std::max({uv[0].x, uv[1].x, uv[2].x});
        for (auto& c : uv)
            if (hi - c.x > 0.5f) c.x += 1;
        for (int k = 0; k < 3; ++k) mesh.uv[tris[t + k]] = uv[k];
    }
}

}  // namespace

Colour PlanetSurface(int index, const Vec3& d) {
    index = std::clamp(index, 0, kPlanetCount - 1);
    const PlanetStyle& st = kStyles[index];
    const engine::Quat lean = engine::AngleAxis(st.tilt, engine::vec3::forward);
    Vec3 local = engine::Rotate(engine::Inverse(lean), d);
    float latitude = std::asin(std::clamp(local.y, -1.0f, 1.0f)) / (0.5f * engine::kPi);  // -1..1
    float v = (latitude + st.wobble * Ripple(local, index) + 1) * 0.5f * st.bandCount;
    int band = static_cast<int>(std::floor(v));
    // Bands run pole, ..., equator, ..., pole through the palette and back.
    int n = static_cast<int>(st.bands.size());
    int k = ((band % (2 * n)) + 2 * n) % (2 * n);
    if (k >= n) k = 2 * n - 1 - k;
    Colour c = st.bands[static_cast<std::size_t>(k)];
    // A faint shade per face keeps the facets readable under flat light.
    float shade = 0.94f + 0.06f * Ripple(d * 7.0f, index + 11);
    return Colour{c.r * shade, c.g * shade, c.b * shade, 1};
}

bool PlanetRings(int index, Colour* colour, float* tiltDegrees) {
    const PlanetStyle& st = kStyles[std::clamp(index, 0, kPlanetCount - 1)];
    if (colour) *colour = st.ringColour;
    if (tiltDegrees) *tiltDegrees = st.tilt;
    return st.rings;
}

Model BuildPlanet(int index) {
    index = std::clamp(index, 0, kPlanetCount - 1);
    const PlanetStyle& st = kStyles[index];
    ModelBuilder b("Planet" + std::to_string(index));
    b.UsePart("Surface", engine::Colour{1, 1, 1, 1});
    const engine::Quat lean = engine::AngleAxis(st.tilt, engine::vec3::forward);
    AddIcosphere(b, 1, 3, [&](const Vec3& d) { return PlanetSurface(index, d); });
    if (st.rings) {
        b.UsePart("Rings", st.ringColour);
        b.Push(engine::vec3::zero, lean, {1, 0.04f, 1});
        AddTorus(b, 1.75f, 0.35f, 40, 4);
        b.Pop();
    }
    Model model = b.BuildModel();
    MapSurface(*model.mesh, st.tilt);
    return model;
}

Model BuildVeiledPlanet() {
    ModelBuilder b{std::string(kVeiledPlanet)};
    b.UsePart("Surface", engine::Colour{1, 1, 1, 1});
    AddIcosphere(b, 1, 3, [](const Vec3& d) {
        // Barely-there swirls: the shape of a world, none of its colours.
        float shade = 0.8f + 0.2f * Ripple(d * 2.0f, 7);
        Colour c = Rgb(34, 30, 52);
        return Colour{c.r * shade, c.g * shade, c.b * shade, 1};
    });
    // A glow shell over the globe: wisps of haze that hide it, clear gaps between them.
    b.UsePart(Part{"Veil", Rgb(70, 60, 140), engine::ShaderKind::AdditiveGlow, {0, 0, 0, 1}});
    AddIcosphere(b, 1.08f, 3, [](const Vec3& d) {
        float t = std::clamp(0.9f * Ripple(d * 1.7f, 3) - 0.1f, 0.0f, 1.0f);
        return Colour{t, t, t, 1};
    });
    return b.BuildModel();
}

}  // namespace game::art
