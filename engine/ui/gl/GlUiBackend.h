#pragma once
// Draws the interface through the GL render backend's 2D layer: 3D texts placed by the scene's
// camera first (they belong under the interface), then images (with their fill), texts,
// particle dots and immediate-mode labels in paint order.
// The layer is flushed by whoever swaps (GlRenderBackend::FlushOverlay).
//
//   auto ui = std::make_unique<GlUiBackend>(gl);    // gl: the world's GlRenderBackend
//   ui->SetScene(&RenderSystem::Of(world).drawList());
//   world.GetSubsystem<UiSystem>().SetBackend(std::move(ui));

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/UiBackend.h"

namespace engine {

class GlUiBackend final : public UiBackend {
public:
    explicit GlUiBackend(GlRenderBackend& gl) : gl_(gl) {}

    const char* name() const override { return "opengl"; }
    void Draw(const UiDrawList& list) override;

    // The draw list whose last camera places 3D text; without one 3D text is not drawn.
    void SetScene(const DrawList* scene) { scene_ = scene; }

    struct Stats {
        int images = 0, texts = 0, worldTexts = 0, particles = 0;  // queued in the last frame
    };
    const Stats& stats() const { return stats_; }

private:
    void DrawWorldText(const UiWorldTextItem& t, const CameraItem& cam, Vec2 screen);

    GlRenderBackend& gl_;
    const DrawList* scene_ = nullptr;
    Stats stats_;
};

}  // namespace engine
