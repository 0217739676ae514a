#pragma once
// Camera-facing quads for particles and lens flares: one record per quad, made on the CPU each
// frame, given to each of its four corners and drawn as indexed triangles, one call per blend
// mode. Not instanced: the software renderer runs its whole vertex pipeline once per instance,
// on the thread that submits, so four-vertex instances cost it far more than the pixels. Particles outside
// the view, or so deep in fog that they add nothing, are left out, and a frame draws at most
// kMaxParticles of them.

#include <epoxy/gl.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/math/Frustum.h"
#include "engine/math/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlStreamBuffer.h"

namespace engine {

class GlShader;

struct SpriteView {
    Vec3 eye, right, up;  // the camera's, in world space
    float density = 1;    // share of particles drawn
    Frustum frustum;      // of the view
    // Beyond this distance fog has taken all of a glowing particle's light.
    float fadeDistance = std::numeric_limits<float>::infinity();
    Mat4 viewProjection{1};
    // The viewport in pixels when fragments are made at pixel centres only (no multisampling):
    // then a quad that holds no centre is not sent. Zero: every quad in view is.
    Vec2 pixelCentres{0, 0};

    // The view of a camera at that view-projection, under those settings.
    static SpriteView Of(const CameraItem& cam, const Mat4& viewProjection, const RenderSettingsValues& fog,
                         float density);
};

class GlSpriteBatch {
public:
    static constexpr int kMaxParticles = 20000;  // drawn per frame, over all systems

    // Appends one system's drawn share of particles; returns how many.
    int AddParticles(const ParticleItem& item, const SpriteView& view);
    // A quad with corners centre +- halfX +- halfY.
    void AddQuad(const Vec3& centre, const Vec3& halfX, const Vec3& halfY, const Colour& c, bool additive);

    // Makes the corners of what is queued on the CPU, so that Flush only sends them: a frame's
    // sprites can be built while the renderer's threads still draw the last one.
    void Bake();
    // Draws and empties the queues with the bound shader (additive ones after the blended).
    void Flush(GlShader& shader);

    GlSpriteBatch() = default;
    ~GlSpriteBatch();
    GlSpriteBatch(const GlSpriteBatch&) = delete;
    GlSpriteBatch& operator=(const GlSpriteBatch&) = delete;

private:
    struct Quad {
        float centre[3], halfX[3], halfY[3], colour[4];
    };
    // False only when no particle of the system could make a quad in view.
    static bool SystemInView(const ParticleData& p, const ParticleItem& item, const SpriteView& view,
                             float fade);
    static void Push(std::vector<Quad>& out, const Vec3& centre, const Vec3& halfX, const Vec3& halfY,
                     const Colour& c);
    void EnsureIndices(std::size_t quads);  // with the buffer bound

    GlStreamBuffer buffer_{sizeof(Quad),
                           {{3, offsetof(Quad, centre)},
                            {3, offsetof(Quad, halfX)},
                            {3, offsetof(Quad, halfY)},
                            {4, offsetof(Quad, colour)}}};
    GLuint indices_ = 0;  // two triangles over each four corners, for indexQuads_ quads
    std::size_t indexQuads_ = 0;
    // Glowing sprites of a few pixels go as one triangle round their disc instead of the quad's
    // two: half the renderer's setup, for a little more area (which big ones would pay for).
    // Blended ones stay quads, in order.
    static constexpr float kSmallPixels = 4;  // half-width on the screen
    std::vector<Quad> blended_, additive_, smallAdditive_;
    // Every queue's corners, in drawing order, for the queue sizes they were made for.
    std::vector<Quad> corners_;
    struct Baked {
        std::size_t blended = 0, additive = 0, small = 0;
        bool operator==(const Baked&) const = default;
    } baked_;
};

// True for the particles kept at that density: an even spread, the same ones every frame.
inline bool KeepParticle(std::size_t i, float density) {
    if (density >= 1) return true;
    if (density <= 0) return false;
    return static_cast<long>(static_cast<float>(i + 1) * density) !=
           static_cast<long>(static_cast<float>(i) * density);
}

}  // namespace engine
