#pragma once
// Where the window's mouse and touch input goes: the interface's pointer dispatch. Positions are
// screen pixels with the origin at the bottom left. Id 0 is the mouse; each finger on a touch
// screen has its own id from 1 while it is down.

#include "engine/math/Math.h"

namespace engine {

class PointerSink {
public:
    static constexpr int kMouse = 0;

    virtual ~PointerSink() = default;
    virtual void PointerDown(int id, Vec2 position) = 0;
    virtual void PointerUp(int id, Vec2 position) = 0;
    virtual void PointerMoved(int id, Vec2 position) = 0;
};

}  // namespace engine
