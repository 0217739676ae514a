#include "engine/render/gl/GlSpriteBatch.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlShader.h"

namespace engine {

void GlSpriteBatch::Push(std::vector<Vertex>& out, const Vec3& c, const Vec3& hx, const Vec3& hy,
                         const Colour& k) {
    auto v = [&](Vec3 p, float u, float w) { return Vertex{p.x, p.y, p.z, u, w, k.r, k.g, k.b, k.a}; };
    Vertex a = v(c - hx - hy, 0, 0), b = v(c + hx - hy, 1, 0), d = v(c + hx + hy, 1, 1),
           e = v(c - hx + hy, 0, 1);
    out.insert(out.end(), {a, b, d, a, d, e});
}

void GlSpriteBatch::AddQuad(const Vec3& centre, const Vec3& halfX, const Vec3& halfY, const Colour& c,
                            bool additive) {
    Push(additive ? additive_ : blended_, centre, halfX, halfY, c);
}

int GlSpriteBatch::AddParticles(const ParticleItem& item, const SpriteView& view) {
    const ParticleData& p = *item.particles;
    const Material* m = item.material;
    bool additive = !m || m->shader == ShaderKind::AdditiveGlow;
    Colour tint = m ? m->colour : Colour{1, 1, 1, 1};
    auto& out = additive ? additive_ : blended_;
    glm::mat3 toWorldDir(item.localToWorld);
    int drawn = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (!KeepParticle(i, view.density)) continue;
        Vec3 pos = Vec3(item.localToWorld * Vec4(p.positions[i], 1));
        float half = 0.5f * p.sizes[i];
        Colour c{p.colours[i].r * tint.r, p.colours[i].g * tint.g, p.colours[i].b * tint.b,
                 p.colours[i].a * tint.a};
        Vec3 vel = toWorldDir * p.velocities[i];
        float speed = glm::length(vel);
        if (item.mode == ParticleRenderMode::StretchedBillboard && speed > 1e-5f) {
            // Head at the particle, tail streaming back along its velocity, turned to face the eye.
            Vec3 dir = vel / speed;
            float length = p.sizes[i] * item.lengthScale + speed * item.velocityScale;
            Vec3 side = glm::cross(dir, view.eye - pos);
            float sl = glm::length(side);
            side = sl > 1e-6f ? side / sl : view.right;
            Push(out, pos - dir * (0.5f * length), dir * (0.5f * length), side * half, c);
        } else {
            Push(out, pos, view.right * half, view.up * half, c);
        }
        ++drawn;
    }
    return drawn;
}

void GlSpriteBatch::DrawQueue(std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    buffer_.Fill(vertices);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    vertices.clear();
}

void GlSpriteBatch::Flush(GlShader& shader) {
    if (blended_.empty() && additive_.empty()) return;
    buffer_.Bind();
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    shader.Set("additive", 0);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    DrawQueue(blended_);
    shader.Set("additive", 1);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    DrawQueue(additive_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
