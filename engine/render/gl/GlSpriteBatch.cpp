#include "engine/render/gl/GlSpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/PixelCentres.h"

namespace engine {

SpriteView SpriteView::Of(const CameraItem& cam, const Mat4& m, const RenderSettingsValues& fog,
                          float density) {
    SpriteView v{cam.position, cam.rotation * vec3::right, cam.rotation * vec3::up, density};
    v.frustum = Frustum::Of(m);
    v.viewProjection = m;
    // Where the fog factor falls under 1/512: less than half a step of colour.
    constexpr float kLn512 = 6.238f;
    // Solving exp(-d * density) = 1/512 for d gives ln 512 / density, and the squared form gives
    // the root of ln 512 instead. At density 0.02 that is about 312 or 125 units. With no fog, or
    // a density of zero, the distance stays infinite and nothing fades out.
    if (fog.fog) {
        if (fog.fogMode == FogMode::Linear)
            v.fadeDistance = fog.fogEndDistance;
        else if (fog.fogDensity > 0)
            v.fadeDistance =
                (fog.fogMode == FogMode::Exponential ? kLn512 : std::sqrt(kLn512)) / fog.fogDensity;
    }
    return v;
}

void GlSpriteBatch::Push(std::vector<Quad>& out, const Vec3& c, const Vec3& hx, const Vec3& hy,
                         const Colour& k) {
    out.push_back({{c.x, c.y, c.z}, {hx.x, hx.y, hx.z}, {hy.x, hy.y, hy.z}, {k.r, k.g, k.b, k.a}});
}

void GlSpriteBatch::AddQuad(const Vec3& centre, const Vec3& halfX, const Vec3& halfY, const Colour& c,
                            bool additive) {
    Push(additive ? additive_ : blended_, centre, halfX, halfY, c);
}

bool GlSpriteBatch::SystemInView(const ParticleData& p, const ParticleItem& item, const SpriteView& view,
                                 float fade) {
    if (p.size() == 0) return false;
    // A sphere holding every quad the loop below could make: the box's, widened by the longest
    // reach of a quad from its particle, with a little room for rounding.
    glm::mat3 m(item.localToWorld);
    Vec3 centre = Vec3(item.localToWorld * Vec4(0.5f * (p.boundsMin + p.boundsMax), 1));
    // The absolute matrix columns times the box's half sizes give the half sizes of a
    // world-aligned box around the transformed one, so the length of this vector reaches its
    // farthest corner under any rotation or scale.
    Vec3 extent = glm::abs(m[0]) * (0.5f * (p.boundsMax.x - p.boundsMin.x)) +
                  glm::abs(m[1]) * (0.5f * (p.boundsMax.y - p.boundsMin.y)) +
                  glm::abs(m[2]) * (0.5f * (p.boundsMax.z - p.boundsMin.z));
    float half = 0.5f * p.maxSize;
    float reach = half * 1.4143f;
    if (item.mode == ParticleRenderMode::StretchedBillboard) {
        // The root of the summed squares of the matrix is never less than its largest stretch, so
        // this bounds the world speed of every particle.
        float speed =
            p.maxSpeed * std::sqrt(glm::dot(m[0], m[0]) + glm::dot(m[1], m[1]) + glm::dot(m[2], m[2]));
        // A stretched quad starts at its particle and runs its full length to one side, so the
        // whole length counts here, not half of it.
        reach += std::abs(p.maxSize * item.lengthScale) + speed * std::abs(item.velocityScale);
    }
    float radius = glm::length(extent) + reach;
    radius += 1e-3f * radius + 1e-3f * glm::length(centre);
    // An infinite or NaN radius would make the comparisons below meaningless, so the system is
    // kept and its particles are tested one by one.
    if (!std::isfinite(radius)) return true;
    return glm::distance(centre, view.eye) - radius < fade && view.frustum.Touches(centre, radius);
}

int GlSpriteBatch::AddParticles(const ParticleItem& item, const SpriteView& view) {
    const ParticleData& p = *item.particles;
    const Material* m = item.material;
    bool additive = !m || m->shader == ShaderKind::AdditiveGlow;
    // A blended particle in thick fog still shows in the fog's colour; a glowing one is gone.
    float fade = additive ? view.fadeDistance : std::numeric_limits<float>::infinity();
    Colour tint = m ? m->colour : Colour{1, 1, 1, 1};
    auto& out = additive ? additive_ : blended_;
    glm::mat3 toWorldDir(item.localToWorld);
    bool stretched = item.mode == ParticleRenderMode::StretchedBillboard;
    if (!SystemInView(p, item, view, fade)) return 0;
    // Most of a scene's particles lie in view but far off, each a fraction of a pixel: the loop
    // below runs over tens of thousands a frame, so it leaves out whatever it can.
    const bool placed = item.localToWorld != Mat4(1);
    const bool pixelCentres = view.pixelCentres.x > 0;
    const float fade2 = fade * fade;
    // A billboard's corners step along the camera's right and up: their clip-space steps, per unit.
    const Vec4 clipRight = view.viewProjection * Vec4(view.right, 0);
    const Vec4 clipUp = view.viewProjection * Vec4(view.up, 0);
    int drawn = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!KeepParticle(i, view.density)) continue;
        Vec3 pos = placed ? Vec3(item.localToWorld * Vec4(p.positions[i], 1)) : p.positions[i];
        float half = 0.5f * p.sizes[i];
        Vec3 vel{0, 0, 0};
        float speed = 0;
        if (stretched) {
            vel = toWorldDir * p.velocities[i];
            speed = glm::length(vel);
        }
        bool stretch = stretched && speed > 1e-5f;
        float length = stretch ? p.sizes[i] * item.lengthScale + speed * item.velocityScale : 0.0f;
        // The quad lies within this sphere around the middle of the quad.
        Vec3 middle = stretch ? pos - vel / speed * (0.5f * length) : pos;
        float radius = stretch ? 0.5f * std::abs(length) + half : half * 1.4143f;
        if (!view.frustum.Touches(middle, radius)) continue;
        // Nearer than the fade distance needs no square root.
        Vec3 off = middle - view.eye;
        if (glm::dot(off, off) >= fade2 && glm::distance(middle, view.eye) - radius >= fade) continue;
        Vec3 halfX = view.right * half, halfY = view.up * half;
        Vec4 cx = clipRight * half, cy = clipUp * half;
        if (stretch) {
            // Head at the particle, tail streaming back along its velocity, turned to face the eye.
            Vec3 dir = vel / speed;
            Vec3 side = glm::cross(dir, view.eye - pos);
            float sl = glm::length(side);
            side = sl > 1e-6f ? side / sl : view.right;
            halfX = dir * (0.5f * length);
            halfY = side * half;
            if (pixelCentres) {
                cx = view.viewProjection * Vec4(halfX, 0);
                cy = view.viewProjection * Vec4(halfY, 0);
            }
        }
        // Most far particles are a fraction of a pixel: one whose spot (the disc inside its quad,
        // the sprite shader's light) holds no pixel centre shows nothing.
        bool small = false;
        if (pixelCentres) {
            // viewProjection * (middle, 1) as glm sums it, written out so that it is inlined.
            const Mat4& vp = view.viewProjection;
            const Vec4 c0 = (vp[0] * middle.x + vp[1] * middle.y) + (vp[2] * middle.z + vp[3]);
            if (DiscMissesPixelCentres(c0, cx, cy, view.pixelCentres)) continue;
            small = additive && !stretch && c0.w > 1e-3f &&
                    std::abs(cx.x) * view.pixelCentres.x < kSmallPixels * 2 * c0.w;
        }
        Colour c{p.colours[i].r * tint.r, p.colours[i].g * tint.g, p.colours[i].b * tint.b,
                 p.colours[i].a * tint.a};
        Push(small ? smallAdditive_ : out, middle, halfX, halfY, c);
        ++drawn;
    }
    return drawn;
}

GlSpriteBatch::~GlSpriteBatch() {
    if (indices_) glDeleteBuffers(1, &indices_);
}

void GlSpriteBatch::EnsureIndices(std::size_t quads) {
    if (!indices_) glGenBuffers(1, &indices_);
    // The binding is recorded in the vertex array, so that must be bound first, and this has to
    // come before the early return.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);  // into the bound vertex array
    if (quads <= indexQuads_) return;
    // The indices depend only on a quad's number, so a buffer made for many quads serves fewer,
    // and it is rebuilt only to grow. Quad 1 gets 4, 5, 6, 6, 5, 7.
    indexQuads_ = std::max(quads, std::size_t{1024});
    // Corners (+x -y), (-x -y), (+x +y), (-x +y), as the strip drew them.
    std::vector<std::uint32_t> index;
    index.reserve(indexQuads_ * 6);
    for (std::uint32_t q = 0; q < indexQuads_; ++q)
        for (std::uint32_t k : {0u, 1u, 2u, 2u, 1u, 3u}) index.push_back(q * 4 + k);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index.size() * sizeof(std::uint32_t)),
                 index.data(), GL_STATIC_DRAW);
}

void GlSpriteBatch::Bake() {
    const Baked now{blended_.size(), additive_.size(), smallAdditive_.size()};
    if (baked_ == now) return;
    corners_.clear();
    corners_.reserve((now.blended + now.additive) * 4 + now.small * 3);
    for (const std::vector<Quad>* queue : {&blended_, &additive_})
        for (const Quad& q : *queue) corners_.insert(corners_.end(), {q, q, q, q});
    // The program numbers a triangle's corners by vertex number modulo 3: any three in a row are
    // its three corners, so the triangles need not start at a multiple of 3.
    for (const Quad& q : smallAdditive_) corners_.insert(corners_.end(), {q, q, q});
    baked_ = now;
}

void GlSpriteBatch::Flush(GlShader& shader) {
    const std::size_t quads = blended_.size() + additive_.size();
    if (quads == 0 && smallAdditive_.empty()) return;
    Bake();
    buffer_.Bind();
    EnsureIndices(quads);
    buffer_.Fill(corners_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    shader.Set("additive", 0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    if (!blended_.empty())
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(blended_.size() * 6), GL_UNSIGNED_INT, nullptr);
    shader.Set("additive", 1);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    if (!additive_.empty())
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(additive_.size() * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(blended_.size() * 6 * sizeof(std::uint32_t)));
    if (!smallAdditive_.empty()) {
        const std::size_t first = corners_.size() - smallAdditive_.size() * 3;
        shader.Set("triangles", 1);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first),
                     static_cast<GLsizei>(smallAdditive_.size() * 3));
        shader.Set("triangles", 0);
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    blended_.clear();
    additive_.clear();
    smallAdditive_.clear();
    baked_ = {};
}

}  // namespace engine
