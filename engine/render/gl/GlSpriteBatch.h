#pragma once
// Camera-facing quads for particles and lens flares, built on the CPU each frame and drawn in
// one call per blend mode.

#include <epoxy/gl.h>

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace engine {

class GlShader;

struct SpriteView {
    Vec3 eye, right, up;  // the camera's, in world space
    float density = 1;    // share of particles drawn
};

class GlSpriteBatch {
public:
    // Appends one system's drawn share of particles; returns how many.
    int AddParticles(const ParticleItem& item, const SpriteView& view);
    // A quad with corners centre +- halfX +- halfY.
    void AddQuad(const Vec3& centre, const Vec3& halfX, const Vec3& halfY, const Colour& c, bool additive);

    // Draws and empties both queues with the bound shader (additive ones after the blended).
    void Flush(GlShader& shader);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    void Push(std::vector<Vertex>& out, const Vec3& centre, const Vec3& halfX, const Vec3& halfY,
              const Colour& c);
    void DrawQueue(std::vector<Vertex>& vertices);

    GlStreamBuffer buffer_{sizeof(Vertex),
                           {{3, offsetof(Vertex, x)}, {2, offsetof(Vertex, u)}, {4, offsetof(Vertex, r)}}};
    std::vector<Vertex> blended_, additive_;
};

// True for the particles kept at that density: an even spread, the same ones every frame.
inline bool KeepParticle(std::size_t i, float density) {
    if (density >= 1) return true;
    if (density <= 0) return false;
    return static_cast<long>(static_cast<float>(i + 1) * density) !=
           static_cast<long>(static_cast<float>(i) * density);
}

}  // namespace engine
