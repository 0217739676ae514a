#pragma once
// The window's render backend until meshes, particles and flares have a GL renderer: each
// camera clears the frame the way its clear flags say, in draw order. Nothing else is drawn.

#include "engine/render/RenderBackend.h"

namespace engine {

class Window;

class GlClearBackend final : public RenderBackend {
public:
    explicit GlClearBackend(const Window& window) : window_(window) {}
    const char* name() const override { return "gl-clear"; }
    void Draw(const DrawList& list) override;

private:
    const Window& window_;
};

}  // namespace engine
