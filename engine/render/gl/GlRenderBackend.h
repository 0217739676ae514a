#pragma once
// The OpenGL render backend: draws a frame's draw list into the current GL context (3.3 core or
// ES 3.0), then the queued 2D layer over it. It never makes a window or context of its own.
//
//   auto gl = std::make_unique<GlRenderBackend>();   // with the context current
//   gl->SetViewport(drawableWidth, drawableHeight);  // on every resize
//   gl->DrawText({10, 10, 300, 40}, "Score", 24, colour, {0, 1});  // queued for this frame
//   RenderSystem::Of(world).SetBackend(std::move(gl));
//
// 2D calls made after the world's draw stage are drawn by FlushOverlay (before the swap).

#include <epoxy/gl.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Frustum.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/GlCanvas.h"
#include "engine/render/gl/GlMeshCache.h"
#include "engine/render/gl/GlMeshInstances.h"
#include "engine/render/gl/GlMeshPrograms.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlScreenshot.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlSpriteBatch.h"
#include "engine/render/gl/GlStarfield.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {

struct GlRenderOptions {
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
};

class GlRenderBackend final : public RenderBackend {
public:
    explicit GlRenderBackend(GlRenderOptions options = {});
    ~GlRenderBackend() override;

    const char* name() const override { return "opengl"; }
    // False when a shader or the font failed (the log says which).
    bool ok() const { return ok_; }

    // The drawable's size in pixels, and the framebuffer frames end up in (0: the window's).
    void SetViewport(int width, int height);
    void SetTargetFramebuffer(GLuint fbo) { targetFbo_ = fbo; }
    int width() const { return width_; }
    int height() const { return height_; }

    void Draw(const DrawList& list) override;
    // Called once the frame's work on this thread is done and before anything is drawn into the
    // target (the scene, the 2D layer): the window shows its last frame there, so building this
    // one overlaps the renderer's threads drawing that one. May be called more than once a frame.
    void SetBeforeDrawing(std::function<void()> f) { beforeDrawing_ = std::move(f); }

    // The passes of a camera's frame, in drawing order. Benchmarks leave one out to see its cost.
    enum Pass : unsigned {
        kOpaquePass = 1,    // lit and unlit meshes
        kSkyPass = 2,       // the starfield, behind what the opaque pass drew
        kGlowPass = 4,      // additive meshes
        kParticlePass = 8,  // particles
        kFlarePass = 16,    // lens flares
        kOverlayPass = 32,  // the 2D layer
        kAllPasses = 63,
    };
    void SetPasses(unsigned passes) { passes_ = passes; }

    // The 2D layer, in pixels with the origin at the bottom-left; see GlCanvas.
    void DrawRect(const CanvasRect& r, const Colour& c) { canvas_.DrawRect(r, c); }
    void DrawImage(const CanvasRect& r, std::string_view texture, const Colour& c,
                   const CanvasFill& fill = {}, const CanvasSlice& slice = {}) {
        canvas_.DrawImage(r, texture, c, fill, slice);
    }
    void DrawText(const CanvasRect& r, std::string_view text, float pixelSize, const Colour& c,
                  Vec2 alignment) {
        canvas_.DrawText(r, text, pixelSize, c, alignment);
    }
    Vec2 MeasureText(std::string_view text, float pixelSize) { return canvas_.MeasureText(text, pixelSize); }
    void FlushOverlay();

    GlTextures& textures() { return textures_; }
    GlCanvas& canvas() { return canvas_; }

    // The target framebuffer's pixels, rows from the top.
    RgbaImage ReadPixels(int width, int height) const;

    struct Stats {
        int subMeshDraws = 0;  // placements of sub-meshes drawn
        int meshCalls = 0;     // the draw calls they took
        // Placements wholly outside the view or between pixel centres, over both mesh passes.
        int meshesCulled = 0;
        int meshStates = 0;  // different states the mesh draws set, over both passes
        int particles = 0;   // drawn, after the density share
        int flares = 0;
        int stars = 0;         // sent for the sky in view
        int meshPrograms = 0;  // variants built so far
        int localLights = 0;   // point and spot lights reaching the lit sub-mesh placements drawn
        int renderWidth = 0, renderHeight = 0, samples = 0;  // the scene's buffer
    };
    const Stats& stats() const { return stats_; }
    const GlMeshCache& meshCache() const { return meshes_; }

private:
    struct DrawRange {
        std::size_t begin = 0, end = 0;  // in draws_ (and in the instance records)
    };
    // What a camera's frame is drawn with, worked out once for it.
    struct CameraPass {
        Mat4 viewProjection{1};
        Vec3 eye{0, 0, 0};
        Frustum frustum;
        Vec2 viewport{1, 1};       // the scene buffer's size in pixels
        bool pixelCentres = true;  // fragments are made at pixel centres only (no multisampling)
        float focalPixels = 1;     // pixels across of one unit at one unit's distance
    };
    void BeforeDrawing();
    void PrepareCamera(const DrawList& list, const CameraItem& cam, int w, int h, std::size_t c);
    void DrawCamera(const DrawList& list, const CameraItem& cam, int w, int h, std::size_t c);
    void DrawStarfield(const CameraItem& cam, int w, int h);
    // A mesh pass's draws for the current camera, appended to draws_ in drawing order.
    DrawRange CollectMeshes(const DrawList& list, const CameraPass& cam, bool additivePass, long frame);
    void DrawMeshes(const DrawList& list, const CameraPass& cam, DrawRange range);
    void PrepareParticles(const DrawList& list, const CameraItem& cam, const CameraPass& pass,
                          GlSpriteBatch& sprites);
    void DrawParticles(const DrawList& list, const CameraItem& cam, const Mat4& viewProjection,
                       GlSpriteBatch& sprites);
    void DrawFlares(const DrawList& list, const Mat4& viewProjection, float aspect);
    void SetFog(GlShader& s, const RenderSettingsValues& v);
    using LightSlots = std::array<int, glsl::kMaxLights>;  // indices into the draw list's lights
    // The lights that reach a mesh placed round centre, suns first; returns how many, and how
    // many are suns.
    static int PickLights(const DrawList& list, const Vec3& centre, float radius, LightSlots& out,
                          int& directional);
    // Of those, the ones that reach one sub-mesh's box (suns always), in the same order.
    static int LightsOnSubMesh(const DrawList& list, const Mat4& localToWorld, const GlMesh::Range& range,
                               LightSlots& lights, int count, int directional);
    void SetLight(GlShader& s, int slot, const LightItem& l);
    // The program for a variant: the variant's own if built, else one built with fog (for fog
    // turned off), with more suns or (for a variant with point or spot lights) more of those,
    // drawn with the extra lights black; else the variant's, built now.
    struct BlackLights {
        int suns = 0, lamps = 0;
    };
    GlMeshPrograms::Program* ProgramFor(const MeshVariant& exact, const RenderSettingsValues& v,
                                        BlackLights& black);
    static constexpr int kBlackSun = -1;   // a light slot holding a sun that adds nothing
    static constexpr int kBlackLamp = -2;  // and one holding a point light that adds nothing
    // The lights with the black ones put in: black suns after the suns, black lamps last.
    static LightSlots WithBlackLights(const LightSlots& lights, int count, int suns, BlackLights black);
    static const LightItem& BlackSun();
    static const LightItem& BlackLamp();
    // One sub-mesh to draw in a mesh pass, with what it sets.
    struct MeshDraw {
        const MeshItem* item;
        const GlMesh* gl;
        std::size_t subMesh;
        GlMeshPrograms::Program* program;
        GLuint texture;
        const Material* material;
        int lightCount;
        LightSlots lights;
        std::uint32_t group;  // draws with the same state share one
        std::uint32_t batch;  // and of those, the placements of one sub-mesh share one draw call
        bool mirrored;        // its transform turns the faces' winding around
    };
    std::uint32_t GroupOf(const MeshDraw& d);
    std::uint32_t BatchOf(const MeshDraw& d);
    struct BatchKey {
        const GlMesh* gl;
        std::size_t subMesh;
        std::uint32_t group;
        bool mirrored;
        bool operator==(const BatchKey&) const = default;
    };
    struct BatchHash {
        std::size_t operator()(const BatchKey& k) const {
            std::size_t h = std::hash<const void*>()(k.gl);
            h = h * 31 + k.subMesh;
            h = h * 31 + k.group;
            return h * 2 + (k.mirrored ? 1 : 0);
        }
    };
    // True when the placed box's outline on the screen holds no pixel centre: none of its
    // triangles can make a fragment, so the draw would cost the renderer's thread for nothing.
    static bool BetweenPixelCentres(const MeshItem& item, const GlMeshSphere& box, const CameraPass& cam);

    GlTextures textures_;
    GlMeshCache meshes_;
    GlRenderTarget offscreen_;
    GlCanvas canvas_;
    GlSpriteBatch sprites_;
    GlMeshPrograms programs_;
    GlShader stars_, sprite_;
    long cameraStamp_ = 0;
    unsigned passes_ = kAllPasses;  // one per camera drawn, so programs know their camera uniforms are stale
    std::unique_ptr<GlStarfield> starfield_;
    GLuint targetFbo_ = 0;
    int width_ = 1, height_ = 1;
    bool ok_ = false;
    Stats stats_;
    std::vector<MeshDraw> draws_;      // every camera's and pass's of the frame, kept for their storage
    std::size_t passStart_ = 0;        // the first of the pass being collected
    std::vector<std::size_t> groups_;  // the first draw of each group of that pass, in draws_
    std::unordered_map<BatchKey, std::uint32_t, BatchHash> batches_;
    GlMeshInstances instances_;  // the frame's placements, in the order of draws_
    struct CameraFrame {
        CameraPass pass;
        DrawRange opaque, glow;
    };
    std::vector<CameraFrame> cameraFrames_;                        // one per camera in the list
    std::vector<std::unique_ptr<GlSpriteBatch>> particleSprites_;  // likewise
    std::function<void()> beforeDrawing_;
    std::array<std::array<std::string, 4>, glsl::kMaxLights> lightNames_;
};

}  // namespace engine
