#pragma once
// Where a frame's draw list goes: the null backend (counts only) or the OpenGL one.

#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    // Once per frame, in the world's draw stage.
    virtual void Draw(const DrawList& list) = 0;
};

}  // namespace engine
