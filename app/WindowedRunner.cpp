#include "app/WindowedRunner.h"

#include <SDL_timer.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/Registration.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

// A long stall (a breakpoint, a dragged window) must not throw the jet down the track.
constexpr float kMaxFrameTime = 0.1f;

class UiPointers final : public engine::PointerSink {
public:
    explicit UiPointers(engine::UiSystem& ui) : ui_(ui) {}
    void PointerDown(int id, engine::Vec2 p) override { ui_.PointerDown(p, id); }
    void PointerUp(int id, engine::Vec2 p) override { ui_.PointerUp(p, id); }
    void PointerMoved(int id, engine::Vec2 p) override { ui_.PointerMove(p, id); }

private:
    engine::UiSystem& ui_;
};

// Screen is global: an in-process run gives it back as it found it.
class ScreenSize {
public:
    ScreenSize() : width_(engine::Screen::width()), height_(engine::Screen::height()) {}
    ~ScreenSize() { engine::Screen::SetSize(width_, height_); }

private:
    int width_, height_;
};

int Fail(const std::string& reason) {
    std::cerr << "starlane: " << reason << "\n";
    return 2;
}

bool Screenshot(const engine::Window& window, const std::string& file, std::string* error) {
    engine::PixelSize size = window.drawableSize();
    glFinish();
    return engine::WritePng(file, engine::ReadFramebuffer(size.width, size.height), error);
}

}  // namespace

int RunWindowed(const WindowedOptions& options) {
    bool screenshot = !options.screenshotFile.empty();
    if (screenshot && options.atFrame < 0) return Fail("--screenshot needs --at-frame");

    RegisterAllComponents();
    engine::Random::Seed(options.seed);

    engine::InputScript script;
    std::string error;
    if (!options.scriptFile.empty() && !script.LoadFile(options.scriptFile, &error)) return Fail(error);

    ScreenSize keepScreen;
    // Before the world, so GL objects the world's backends hold go while the context is alive.
    std::unique_ptr<engine::Window> window;
    engine::World world;
    try {
        world.LoadSceneNow(options.scene);
    } catch (const engine::ContentError& e) {
        return Fail(e.what());
    }

    engine::WindowOptions wo;
    wo.fullscreen = options.fullscreen;
    wo.width = options.width, wo.height = options.height;
    window = engine::Window::Open(wo, &error);
    if (!window) return Fail(error);
    // Last: on a machine without sound the audio library may have its own say on stderr, and
    // the failures above should stand alone.
    world.GetSubsystem<engine::AudioSystem>().OpenDevice();

    engine::PixelSize drawable = window->drawableSize();
    engine::Screen::SetSize(drawable.width, drawable.height);
    window->onResized.Subscribe(&world, "Screen", [](int w, int h) { engine::Screen::SetSize(w, h); });
    engine::RenderSystem::Of(world).SetBackend(std::make_unique<engine::GlClearBackend>(*window));

    UiPointers pointers(world.GetSubsystem<engine::UiSystem>());
    engine::EventTranslator input(world);
    input.SetPointerSink(&pointers);

    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    for (long frame = 0;; ++frame) {
        window->PumpEvents(input);
        if (window->closeRequested()) break;
        window->SetCursorVisible(engine::Cursor::visible());
        if (!script.Apply(world, frame, &error)) return Fail(options.scriptFile + ": " + error);

        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(static_cast<float>(static_cast<double>(now - last) / ticks), kMaxFrameTime);
        last = now;
        world.Frame(dt);

        if (screenshot && frame == options.atFrame) {
            if (!Screenshot(*window, options.screenshotFile, &error)) return Fail(error);
            return 0;
        }
        window->Swap();
        if (world.quitRequested()) break;
    }
    if (screenshot)
        return Fail("the run ended before frame " + std::to_string(options.atFrame) + "; no screenshot");
    if (world.exitCode() != 0) std::cerr << "starlane: the run ended with errors (see the log)\n";
    return world.exitCode();
}

}  // namespace app
