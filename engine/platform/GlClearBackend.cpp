/*
 * Sets the viewport to the whole drawable and applies the cameras' clears in list order. A clear
 * is not confined to the viewport, so a later colour clear covers the earlier ones.
 */
#include "engine/platform/GlClearBackend.h"

#include <epoxy/gl.h>

#include "engine/platform/Window.h"

namespace engine {

void GlClearBackend::Draw(const DrawList& list) {
    PixelSize size = window_.drawableSize();
    glViewport(0, 0, size.width, size.height);
    // glClear obeys the depth mask: with depth writes off, the depth clears below would do
    // nothing.
    glDepthMask(GL_TRUE);
    if (list.cameras.empty()) {
        // Nothing renders: black, not whatever the last frame left.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    for (const CameraItem& c : list.cameras) {
        switch (c.clearFlags) {
            case ClearFlags::Skybox:  // no sky yet: its background colour stands in
            case ClearFlags::SolidColour:
                glClearColor(c.background.r, c.background.g, c.background.b, c.background.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case ClearFlags::Nothing:
                break;
        }
    }
}

}  // namespace engine
