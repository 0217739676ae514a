#pragma once
// Engine services that take part in the frame (physics, audio, particles, rendering, the
// interface) without being components. A world makes each kind once, on first request.

namespace engine {

class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs first within each stage.
    virtual int Order() const { return 0; }
    virtual void BeginFrame(World&) {}
    virtual void FixedStep(World&, float /*dt*/) {}
    virtual void AfterUpdate(World&) {}
    virtual void AfterLateUpdate(World&) {}
    virtual void Render(World&) {}
    virtual void AfterGUI(World&) {}
    virtual void EndFrame(World&) {}
};

}  // namespace engine
