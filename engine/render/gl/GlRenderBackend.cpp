#include "engine/render/gl/GlRenderBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/LightReach.h"
#include "engine/render/gl/PixelCentres.h"

namespace engine {

GlRenderBackend::GlRenderBackend(GlRenderOptions options) : canvas_(textures_) {
    // Mesh programs are built when first drawn: each one kept costs the driver a megabyte or two.
    bool built = stars_.Build("starfield", glsl::kStarfieldVertex, glsl::kStarfieldFragment);
    built = sprite_.Build("sprite", glsl::kSpriteVertex, glsl::kSpriteFragment) && built;
    built = canvas_.Init(options.fontPath) && built;
    starfield_ = std::make_unique<GlStarfield>();
    ok_ = built;
    const char* fields[] = {"position", "direction", "colour", "cone"};
    for (int i = 0; i < glsl::kMaxLights; ++i)
        for (int f = 0; f < 4; ++f)
            lightNames_[static_cast<std::size_t>(i)][static_cast<std::size_t>(f)] =
                "lights[" + std::to_string(i) + "]." + fields[f];
}

GlRenderBackend::~GlRenderBackend() = default;

void GlRenderBackend::SetViewport(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void GlRenderBackend::Draw(const DrawList& list) {
    stats_ = {};
    float scale = std::clamp(list.quality.resolutionScale, 0.05f, 2.0f);
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * scale)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * scale)));
    int samples = std::max(0, list.quality.antiAliasing);
    bool offscreen = w != width_ || h != height_ || samples > 1;
    if (offscreen) {
        // The scene buffer may be remade for this frame: nothing is built before the last
        // frame is out.
        BeforeDrawing();
        offscreen_.Bind(w, h, samples);
        samples = offscreen_.samples();
    } else {
        samples = 0;
    }
    stats_.renderWidth = w;
    stats_.renderHeight = h;
    stats_.samples = samples;

    // What the frame sends is built first, on this thread alone, while the renderer's threads
    // may still draw the last frame; only then does that frame go out and this one draw.
    draws_.clear();
    instances_.Clear();
    if (cameraFrames_.size() < list.cameras.size()) cameraFrames_.resize(list.cameras.size());
    if (particleSprites_.size() < list.cameras.size()) particleSprites_.resize(list.cameras.size());
    for (std::size_t c = 0; c < list.cameras.size(); ++c) PrepareCamera(list, list.cameras[c], w, h, c);

    BeforeDrawing();
    if (!offscreen) {
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
        glViewport(0, 0, w, h);
    }
    instances_.Upload();
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (list.cameras.empty()) {
        // Nothing renders: black, not whatever the last frame left.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (std::size_t c = 0; c < list.cameras.size(); ++c) DrawCamera(list, list.cameras[c], w, h, c);

    if (offscreen) offscreen_.BlitTo(targetFbo_, width_, height_);
    meshes_.Trim(list.frame);
    stats_.meshPrograms = static_cast<int>(programs_.size());
    FlushOverlay();
}

void GlRenderBackend::BeforeDrawing() {
    if (beforeDrawing_) beforeDrawing_();
}

void GlRenderBackend::FlushOverlay() {
    if (canvas_.empty()) return;
    if (!(passes_ & kOverlayPass)) {
        canvas_.Clear();
        return;
    }
    BeforeDrawing();
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo_);
    canvas_.Flush(width_, height_);
}

void GlRenderBackend::PrepareCamera(const DrawList& list, const CameraItem& cam, int w, int h,
                                    std::size_t c) {
    CameraFrame& f = cameraFrames_[c];
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4 viewProjection = cam.Projection(aspect) * cam.view;
    f.pass = {viewProjection,
              cam.position,
              Frustum::Of(viewProjection),
              Vec2(w, h),
              stats_.samples <= 1,
              0.5f * static_cast<float>(h) / std::tan(0.5f * cam.fieldOfView * kDeg2Rad)};
    f.opaque = (passes_ & kOpaquePass) ? CollectMeshes(list, f.pass, false, list.frame) : DrawRange{};
    f.glow = (passes_ & kGlowPass) ? CollectMeshes(list, f.pass, true, list.frame) : DrawRange{};
    if (passes_ & kParticlePass) {
        if (!particleSprites_[c]) particleSprites_[c] = std::make_unique<GlSpriteBatch>();
        PrepareParticles(list, cam, f.pass, *particleSprites_[c]);
    }
}

void GlRenderBackend::DrawCamera(const DrawList& list, const CameraItem& cam, int w, int h, std::size_t c) {
    const CameraFrame& f = cameraFrames_[c];
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    const Mat4& viewProjection = f.pass.viewProjection;

    const Colour& bg = cam.background;
    switch (cam.clearFlags) {
        case ClearFlags::Skybox:
        case ClearFlags::SolidColour:
            glClearColor(bg.r, bg.g, bg.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    ++cameraStamp_;
    if (passes_ & kOpaquePass) {
        DrawMeshes(list, f.pass, f.opaque);
        // A software renderer starts drawing the opaque pass on its threads now, while this
        // thread sends the rest, instead of all of it at the swap.
        glFlush();
    }
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    if (passes_ & kGlowPass) DrawMeshes(list, f.pass, f.glow);
    // And the glow, the most of what is left to fill (bands and halos across the sky), while
    // the stars, the particles and the interface are sent: the last scene handed over is what
    // the frame waits for at its end. The stars are points of a few pixels: much to send, little
    // to fill. Both only add light, so their order does not change a pixel. (The stars handed
    // over on their own cost more than they save.)
    glFlush();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // The sky after the opaque surfaces, so the pixels they cover never shade a star.
    if (cam.clearFlags == ClearFlags::Skybox && (passes_ & kSkyPass)) DrawStarfield(cam, w, h);
    glDisable(GL_CULL_FACE);

    if (passes_ & kParticlePass) DrawParticles(list, cam, viewProjection, *particleSprites_[c]);
    if (passes_ & kFlarePass) DrawFlares(list, viewProjection, aspect);
    glDisable(GL_DEPTH_TEST);
}

void GlRenderBackend::DrawStarfield(const CameraItem& cam, int w, int h) {
    float aspect = static_cast<float>(w) / static_cast<float>(h);
    Mat4 rotation = cam.view;
    rotation[3] = Vec4(0, 0, 0, 1);
    Mat4 sky = cam.Projection(aspect) * rotation;
    float fov = cam.fieldOfView * kDeg2Rad;
    float pixelAngle = fov / static_cast<float>(h);
    // Beyond this glow distance a star adds under two steps of colour.
    constexpr float kGlowCutOff = 2.4f;
    float focalPixels = 0.5f * static_cast<float>(h) / std::tan(0.5f * fov);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    glDisable(GL_CULL_FACE);
    if (epoxy_is_desktop_gl()) glEnable(GL_PROGRAM_POINT_SIZE);
    stars_.Use();
    stars_.Set("skyViewProjection", sky);
    stars_.Set("viewportSize", Vec2(static_cast<float>(w), static_cast<float>(h)));
    stars_.Set("pixelAngle", pixelAngle);
    stars_.Set("glowUnit", pixelAngle * focalPixels);
    stars_.Set("glowCutOff", kGlowCutOff);
    stats_.stars = starfield_->Draw(sky, kGlowCutOff * pixelAngle * 2);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlRenderBackend::SetFog(GlShader& s, const RenderSettingsValues& v) {
    int mode = !v.fog ? 0 : v.fogMode == FogMode::Linear ? 1 : v.fogMode == FogMode::Exponential ? 2 : 3;
    s.Set("fogMode", mode);
    // With the fog off, a program made with exponential fog (see ProgramFor) fogs by exactly
    // nothing: density 0 gives a factor of 1, and black mixed in at 0 leaves the colour as it is.
    s.Set("fogColour", v.fog ? v.fogColour : Colour{0, 0, 0, 1});
    s.Set("fogParams", Vec3{v.fog ? v.fogDensity : 0.0f, v.fogStartDistance, v.fogEndDistance});
}

GlMeshPrograms::Program* GlRenderBackend::ProgramFor(const MeshVariant& exact, const RenderSettingsValues& v,
                                                     BlackLights& black) {
    black = {};
    if (GlMeshPrograms::Program* p = programs_.Find(exact)) return p;
    // A dark stretch turns the sun and the fog off at once: building the programs for that would
    // stall the frame it starts in (tens of ms each on a cold shader cache). One already built
    // with fog and a sun more draws the same picture, with the fog at nothing and the sun black.
    // So does one with a point light more for a mesh that one headlight of two reaches: a black
    // lamp adds exactly nothing, and such meshes are the few small ones beside the jet.
    const bool fogCovers = v.fogMode != FogMode::Linear;
    const bool lit = exact.shading == ShaderKind::Lit;
    for (int fog : {exact.fogMode,
                    fogCovers && exact.fogMode == 0 ? (v.fogMode == FogMode::Exponential ? 2 : 3) : -1}) {
        if (fog < 0) continue;
        const int most = lit ? glsl::kMaxLights - exact.local : exact.directional;
        for (int suns = exact.directional; suns <= most; ++suns) {
            const int mostLamps = lit && exact.local > 0 ? glsl::kMaxLights - suns : exact.local;
            for (int lamps = exact.local; lamps <= mostLamps; ++lamps) {
                if (fog == exact.fogMode && suns == exact.directional && lamps == exact.local) continue;
                MeshVariant cover = exact;
                cover.fogMode = fog;
                cover.directional = suns;
                cover.local = lamps;
                if (GlMeshPrograms::Program* p = programs_.Find(cover)) {
                    black = {suns - exact.directional, lamps - exact.local};
                    return p;
                }
            }
        }
    }
    return programs_.Get(exact);
}

GlRenderBackend::LightSlots GlRenderBackend::WithBlackLights(const LightSlots& lights, int count, int suns,
                                                             BlackLights black) {
    // Suns come first in a program's lights: the black ones go after the real suns.
    LightSlots out{};
    int n = 0;
    for (int k = 0; k < suns; ++k) out[static_cast<std::size_t>(n++)] = lights[static_cast<std::size_t>(k)];
    for (int k = 0; k < black.suns; ++k) out[static_cast<std::size_t>(n++)] = kBlackSun;
    for (int k = suns; k < count; ++k)
        out[static_cast<std::size_t>(n++)] = lights[static_cast<std::size_t>(k)];
    for (int k = 0; k < black.lamps; ++k) out[static_cast<std::size_t>(n++)] = kBlackLamp;
    return out;
}

namespace {
// A light of no colour, no intensity and no reach: it adds exactly nothing.
LightItem BlackLight(LightType type) {
    return {.light = nullptr,
            .type = type,
            .position = Vec3(0, 0, 0),
            .direction = Vec3(0, -1, 0),
            .colour = Colour{0, 0, 0, 1},
            .intensity = 0,
            .range = 0,
            .spotAngle = 0};
}
}  // namespace

const LightItem& GlRenderBackend::BlackLamp() {
    static const LightItem lamp = BlackLight(LightType::Point);
    return lamp;
}

const LightItem& GlRenderBackend::BlackSun() {
    static const LightItem sun = BlackLight(LightType::Directional);
    return sun;
}

int GlRenderBackend::PickLights(const DrawList& list, const Vec3& centre, float radius, LightSlots& out,
                                int& directional) {
    int n = 0;
    for (std::size_t i = 0; i < list.lights.size() && n < glsl::kMaxLights; ++i)
        if (list.lights[i].type == LightType::Directional)
            out[static_cast<std::size_t>(n++)] = static_cast<int>(i);
    directional = n;
    // A point or spot light adds nothing beyond its range, so only those reaching the mesh count.
    for (std::size_t i = 0; i < list.lights.size() && n < glsl::kMaxLights; ++i) {
        const LightItem& l = list.lights[i];
        if (l.type == LightType::Directional) continue;
        float distance = glm::distance(l.position, centre);
        if (distance >= l.range + radius) continue;
        // Nor does a spot light outside its cone (the shader's cone term is exactly 0 there): a
        // headlight must not make a planet beside the track take per-pixel lighting.
        if (l.type == LightType::Spot && distance > radius) {
            float halfAngle = 0.5f * std::clamp(l.spotAngle, 1.0f, 179.0f) * kDeg2Rad;
            float off = std::acos(
                std::clamp(glm::dot(Normalized(l.direction), (centre - l.position) / distance), -1.0f, 1.0f));
            if (off - std::asin(radius / distance) >= halfAngle) continue;
        }
        out[static_cast<std::size_t>(n++)] = static_cast<int>(i);
    }
    return n;
}

int GlRenderBackend::LightsOnSubMesh(const DrawList& list, const Mat4& localToWorld,
                                     const GlMesh::Range& range, LightSlots& lights, int count,
                                     int directional) {
    int n = directional;
    for (int k = directional; k < count; ++k) {
        const LightItem& l = list.lights[static_cast<std::size_t>(lights[static_cast<std::size_t>(k)])];
        if (LightReachesBox(l.position, l.range, localToWorld, range.low, range.high))
            lights[static_cast<std::size_t>(n++)] = lights[static_cast<std::size_t>(k)];
    }
    return n;
}

void GlRenderBackend::SetLight(GlShader& s, int slot, const LightItem& l) {
    const auto& names = lightNames_[static_cast<std::size_t>(slot)];
    float type = l.type == LightType::Directional ? 0.0f : l.type == LightType::Point ? 1.0f : 2.0f;
    Vec3 dir = Normalized(l.direction);
    // The cone's edge softens over its outer fifth.
    float halfAngle = 0.5f * std::clamp(l.spotAngle, 1.0f, 179.0f) * kDeg2Rad;
    s.Set(names[0].c_str(), Vec4(l.position, type));
    s.Set(names[1].c_str(), Vec4(dir, l.range));
    s.Set(names[2].c_str(),
          Vec4(l.colour.r * l.intensity, l.colour.g * l.intensity, l.colour.b * l.intensity, 1));
    s.Set(names[3].c_str(), Vec4(std::cos(halfAngle), std::cos(halfAngle * 0.8f), 0, 0));
}

GlRenderBackend::DrawRange GlRenderBackend::CollectMeshes(const DrawList& list, const CameraPass& cam,
                                                          bool additivePass, long frame) {
    const RenderSettingsValues& v = list.settings;
    int fogMode = !v.fog ? 0 : v.fogMode == FogMode::Linear ? 1 : v.fogMode == FogMode::Exponential ? 2 : 3;
    passStart_ = draws_.size();
    groups_.clear();
    batches_.clear();
    LightSlots lights{};
    for (const MeshItem& item : list.meshes) {
        bool any = false, lit = false;
        // The sub-meshes drawn other than lit, and those past the materials (see GlMeshCache::Get).
        const std::size_t materials = item.materials.size();
        std::uint32_t notLit = materials < 32 ? ~0u << materials : 0;
        for (std::size_t i = 0; i < materials; ++i) {
            const Material* m = item.materials[i];
            if (i < 32 && (!m || m->shader != ShaderKind::Lit)) notLit |= 1u << i;
            if (m && (m->shader == ShaderKind::AdditiveGlow) == additivePass) {
                any = true;
                lit = lit || m->shader == ShaderKind::Lit;
            }
        }
        if (!any) continue;
        const GlMeshSphere& round = meshes_.SphereOf(*item.mesh, frame);
        glm::mat3 basis(item.localToWorld);
        // Most of a course lies behind the camera or off to the side, and much of the rest is so
        // far that it falls between pixels: each draw costs the renderer's one thread its setup
        // whether or not a pixel shows.
        Vec3 centre = Vec3(item.localToWorld * Vec4(round.centre, 1));
        float radius =
            round.radius * std::max({glm::length(basis[0]), glm::length(basis[1]), glm::length(basis[2])});
        if (!cam.frustum.Touches(centre, radius) ||
            (cam.pixelCentres && BetweenPixelCentres(item, round, cam))) {
            ++stats_.meshesCulled;
            continue;
        }
        // Far off, a model's stand-in with fewer triangles does (it is culled as the model).
        const Mesh* shown = item.mesh;
        if (!shown->details.empty())
            shown = &shown->DetailFor(2 * radius * cam.focalPixels /
                                      std::max(glm::distance(centre, cam.eye), 1e-4f));
        const GlMesh& gl = meshes_.Get(*shown, frame, notLit);
        int directional = 0;
        int lightCount = lit ? PickLights(list, centre, radius, lights, directional) : 0;
        const bool mirrored = glm::determinant(basis) < 0;
        std::size_t count = std::min(item.materials.size(), gl.subMeshes.size());
        for (std::size_t i = 0; i < count; ++i) {
            const Material* m = item.materials[i];
            if (!m || (m->shader == ShaderKind::AdditiveGlow) != additivePass || gl.subMeshes[i].count == 0)
                continue;
            GLuint tex = textures_.Find(m->mainTexture);
            MeshVariant variant{m->shader, tex != 0, fogMode};
            variant.faces = gl.subMeshes[i].faces;
            LightSlots own = lights;
            int ownCount = lightCount;
            if (m->shader == ShaderKind::Lit) {
                ownCount =
                    LightsOnSubMesh(list, item.localToWorld, gl.subMeshes[i], own, lightCount, directional);
                variant.directional = directional;
                variant.local = ownCount - directional;
                variant.perVertex = gl.subMeshes[i].flat && variant.local == 0;
            }
            BlackLights black;
            GlMeshPrograms::Program* p = ProgramFor(variant, v, black);
            if (!p) continue;
            MeshDraw d{.item = &item,
                       .gl = &gl,
                       .subMesh = i,
                       .program = p,
                       .texture = tex,
                       .material = m,
                       .lightCount = m->shader == ShaderKind::Lit ? ownCount + black.suns + black.lamps : 0,
                       .lights = black.suns || black.lamps
                                     ? WithBlackLights(own, ownCount, directional, black)
                                     : own,
                       .group = 0,
                       .batch = 0,
                       .mirrored = mirrored};
            d.group = GroupOf(d);
            d.batch = BatchOf(d);
            draws_.push_back(d);
            stats_.localLights += variant.local;
        }
    }
    // The software renderer keeps a copy of the fragment stage's state (some tens of KB) for
    // every draw that changes it, until the frame is shown: a course seen whole held tens of MB.
    // So draws that set the same state go together, in the order their first one came, and in
    // a group the placements of one sub-mesh go in one instanced draw. The depth test gives the
    // same opaque picture in any order (but where two surfaces lie at exactly the same depth),
    // and additive glow sums the same.
    const auto first = draws_.begin() + static_cast<std::ptrdiff_t>(passStart_);
    std::stable_sort(first, draws_.end(), [](const MeshDraw& a, const MeshDraw& b) {
        return a.group != b.group ? a.group < b.group : a.batch < b.batch;
    });

    // The instance records follow the draws, so a draw's index is its first record's.
    for (auto it = first; it != draws_.end(); ++it) {
        const MeshDraw& d = *it;
        const Material* m = d.material;
        glm::mat3 basis(d.item->localToWorld);
        instances_.Add(d.item->localToWorld, glm::transpose(glm::inverse(basis)), m->colour,
                       m->emissionColour,
                       Vec4(m->mainTextureScale.x, m->mainTextureScale.y, m->mainTextureOffset.x,
                            m->mainTextureOffset.y));
    }
    return {passStart_, draws_.size()};
}

void GlRenderBackend::DrawMeshes(const DrawList& list, const CameraPass& cam, DrawRange range) {
    if (range.begin == range.end) return;
    const RenderSettingsValues& v = list.settings;
    instances_.Bind();
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    GlMeshPrograms::Program* current = nullptr;
    GLuint vao = 0;
    int frontFace = -1;
    for (std::size_t n = range.begin, end = 0; n < range.end; n = end) {
        const MeshDraw& d = draws_[n];
        for (end = n + 1; end < range.end && draws_[end].batch == d.batch; ++end) {
        }
        if (n == range.begin || d.group != draws_[n - 1].group) ++stats_.meshStates;
        GlMeshPrograms::Program* p = d.program;
        if (vao != d.gl->vao) {
            vao = d.gl->vao;
            glBindVertexArray(vao);
        }
        // Our front faces wind clockwise and go to the renderer turned (see GlMeshCache); a
        // mirroring transform turns them around again.
        if (frontFace != (d.mirrored ? 1 : 0)) {
            frontFace = d.mirrored ? 1 : 0;
            glFrontFace(d.mirrored ? GL_CW : GL_CCW);
        }
        if (d.texture) textures_.UseMipmaps(d.texture);
        GlShader& s = p->shader;
        if (p != current) {
            s.Use();
            current = p;
        }
        if (p->cameraStamp != cameraStamp_) {
            s.Set("viewProjection", cam.viewProjection);
            s.Set("eye", cam.eye);
            const Colour& amb = v.ambientLight;
            s.Set("ambient", Colour{amb.r, amb.g, amb.b, 1});
            s.Set("mainTexture", 0);
            SetFog(s, v);
            p->cameraStamp = cameraStamp_;
            p->lightCount = -1;
        }
        if (d.material->shader == ShaderKind::Lit &&
            (p->lightCount != d.lightCount ||
             !std::equal(d.lights.begin(), d.lights.begin() + d.lightCount, p->lights.begin()))) {
            for (int k = 0; k < d.lightCount; ++k) {
                const int l = d.lights[static_cast<std::size_t>(k)];
                SetLight(s, k,
                         l == kBlackSun    ? BlackSun()
                         : l == kBlackLamp ? BlackLamp()
                                           : list.lights[static_cast<std::size_t>(l)]);
            }
            p->lights = d.lights;
            p->lightCount = d.lightCount;
        }
        glBindTexture(GL_TEXTURE_2D, d.texture);
        instances_.PointAt(n);
        const GlMesh::Range& sub = d.gl->subMeshes[d.subMesh];
        glDrawElementsInstanced(GL_TRIANGLES, sub.count, GL_UNSIGNED_INT,
                                reinterpret_cast<const void*>(sub.offset), static_cast<GLsizei>(end - n));
        ++stats_.meshCalls;
        stats_.subMeshDraws += static_cast<int>(end - n);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
}

bool GlRenderBackend::BetweenPixelCentres(const MeshItem& item, const GlMeshSphere& box,
                                          const CameraPass& cam) {
    // The box's corners in clip space: its centre and its three half edges.
    Mat4 m = cam.viewProjection * item.localToWorld;
    Vec4 c = m * Vec4(box.centre, 1);
    Vec4 ex = m[0] * box.extents.x, ey = m[1] * box.extents.y, ez = m[2] * box.extents.z;
    Vec4 corners[8];
    for (int k = 0; k < 8; ++k)
        corners[k] = c + ((k & 1) ? ex : -ex) + ((k & 2) ? ey : -ey) + ((k & 4) ? ez : -ez);
    return MissesPixelCentres(corners, 8, cam.viewport);
}

std::uint32_t GlRenderBackend::GroupOf(const MeshDraw& d) {
    // What the fragment stage sees: the program, the texture and, when lit, the lights (a
    // material's colours come with each placement).
    auto same = [&d](const MeshDraw& g) {
        return g.program == d.program && g.texture == d.texture && g.lightCount == d.lightCount &&
               std::equal(d.lights.begin(), d.lights.begin() + d.lightCount, g.lights.begin());
    };
    if (draws_.size() > passStart_ && same(draws_.back())) return draws_.back().group;
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (same(draws_[groups_[i]])) return static_cast<std::uint32_t>(i);
    groups_.push_back(draws_.size());
    return static_cast<std::uint32_t>(groups_.size() - 1);
}

std::uint32_t GlRenderBackend::BatchOf(const MeshDraw& d) {
    // One sub-mesh of one mesh, facing one way, in one group: one draw for all its placements.
    const BatchKey key{d.gl, d.subMesh, d.group, d.mirrored};
    auto [it, made] = batches_.try_emplace(key, static_cast<std::uint32_t>(batches_.size()));
    return it->second;
}

void GlRenderBackend::PrepareParticles(const DrawList& list, const CameraItem& cam, const CameraPass& pass,
                                       GlSpriteBatch& sprites) {
    if (list.particles.empty()) return;
    // At most kMaxParticles a frame: past that, an even share of every system.
    float density = std::clamp(list.quality.particleDensity, 0.0f, 1.0f);
    std::size_t total = 0;
    for (const ParticleItem& item : list.particles) total += item.particles->size();
    if (static_cast<float>(total) * density > GlSpriteBatch::kMaxParticles)
        density = GlSpriteBatch::kMaxParticles / static_cast<float>(total);
    SpriteView view = SpriteView::Of(cam, pass.viewProjection, list.settings, density);
    if (pass.pixelCentres) view.pixelCentres = pass.viewport;
    for (const ParticleItem& item : list.particles) stats_.particles += sprites.AddParticles(item, view);
    sprites.Bake();
}

void GlRenderBackend::DrawParticles(const DrawList& list, const CameraItem& cam, const Mat4& viewProjection,
                                    GlSpriteBatch& sprites) {
    if (list.particles.empty()) return;
    sprite_.Use();
    sprite_.Set("viewProjection", viewProjection);
    sprite_.Set("eye", cam.position);
    sprite_.Set("useFog", 1);
    SetFog(sprite_, list.settings);
    sprites.Flush(sprite_);
}

void GlRenderBackend::DrawFlares(const DrawList& list, const Mat4& viewProjection, float aspect) {
    if (list.flares.empty()) return;
    for (const FlareItem& f : list.flares) {
        Vec4 clip = viewProjection * Vec4(f.position, 1);
        if (clip.w <= 0 || f.brightness <= 0) continue;
        Vec2 ndc{clip.x / clip.w, clip.y / clip.w};
        if (std::abs(ndc.x) > 1.2f || std::abs(ndc.y) > 1.2f) continue;
        // A glow at the light and a few fainter ghosts on the line through the screen's centre.
        struct Ghost {
            float along, size, strength;
        };
        constexpr Ghost ghosts[] = {{1, 0.30f, 0.9f},
                                    {1, 0.08f, 1.0f},
                                    {0.4f, 0.05f, 0.25f},
                                    {-0.3f, 0.09f, 0.18f},
                                    {-0.8f, 0.14f, 0.12f}};
        for (const Ghost& g : ghosts) {
            Vec2 p = ndc * g.along;
            float s = g.size * std::min(f.brightness, 4.0f);
            float k = g.strength * std::min(f.brightness, 1.0f);
            Colour c{f.colour.r * k, f.colour.g * k, f.colour.b * k, f.colour.a};
            sprites_.AddQuad({p.x, p.y, 0}, {s / aspect, 0, 0}, {0, s, 0}, c, true);
        }
        ++stats_.flares;
    }
    glDisable(GL_DEPTH_TEST);
    sprite_.Use();
    sprite_.Set("viewProjection", Mat4(1));
    sprite_.Set("useFog", 0);
    sprites_.Flush(sprite_);
}

RgbaImage GlRenderBackend::ReadPixels(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo_);
    return ReadPixelsRgba(width, height);
}

}  // namespace engine
