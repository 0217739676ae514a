#include "app/WindowedRunner.h"

#include <SDL_timer.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/Registration.h"
#include "app/Runner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/ui/Cursor.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/PointerAction.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/gl/GlUiBackend.h"
#include "game/presentation/ambient/FPSDisplay.h"
#include "tools/autopilot/Autopilot.h"

namespace app {
namespace {

// A long stall (a breakpoint, a dragged window) must not throw the jet down the track.
constexpr float kMaxFrameTime = 0.1f;
constexpr float kScreenshotFrameTime = 1.0f / 60;

class UiPointers final : public engine::PointerSink {
public:
    explicit UiPointers(engine::UiSystem& ui) : ui_(ui) {}
    void PointerDown(int id, engine::Vec2 p) override { ui_.PointerDown(p, id); }
    void PointerUp(int id, engine::Vec2 p) override { ui_.PointerUp(p, id); }
    void PointerMoved(int id, engine::Vec2 p) override { ui_.PointerMove(p, id); }

private:
    engine::UiSystem& ui_;
};

std::string ReplayCommand(const WindowedOptions& o, long frames) {
    std::string cmd = "starlane --headless --scene '" + o.scene + "' --seed " + std::to_string(o.seed) +
                      " --size " + std::to_string(o.width) + "x" + std::to_string(o.height);
    if (frames >= 0) cmd += " --frames " + std::to_string(frames);
    return cmd + " --script '" + o.recordFile + "' --log -";
}

std::string RecordingHeader(const WindowedOptions& o) {
    return "# A play of '" + o.scene + "' recorded by " + std::string("starlane ") + STARLANE_VERSION_TEXT +
           ", one input a line by frame.\n"
           "# Replay it from the save file the play started with (--data-dir), headless:\n#   " +
           ReplayCommand(o, -1) + " --frames N (N: on the last line)\n";
}

std::string RecordingFooter(const WindowedOptions& o, long frames) {
    return "# " + std::to_string(frames) + " frames played; replay: " + ReplayCommand(o, frames) + "\n";
}

// Holds the loop to one frame per frame time of real time, so a recorded play feels as it
// will replay; a slower machine just plays slower.
void PaceTo(Uint64 frameStart, double ticks) {
    const double due = kScreenshotFrameTime;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / ticks;
    if (spent < due) SDL_Delay(static_cast<Uint32>((due - spent) * 1000));
}

int Fail(const std::string& reason) {
    std::cerr << "starlane: " << reason << "\n";
    return 2;
}

bool Screenshot(const engine::GlRenderBackend& gl, const std::string& file, std::string* error) {
    glFinish();
    return engine::WritePngRgba(file, gl.ReadPixels(gl.width(), gl.height()), error);
}

// The quality level is global: an in-process run gives it back as it found it.
class QualityLevel {
public:
    QualityLevel() : level_(engine::QualitySettings::GetQualityLevel()) {}
    ~QualityLevel() { engine::QualitySettings::SetQualityLevel(level_); }

private:
    int level_;
};

}  // namespace

engine::GlRenderBackend& UseGlBackends(engine::World& world, int width, int height,
                                       const std::string& fontPath) {
    engine::GlRenderOptions options;
    if (!fontPath.empty()) options.fontPath = fontPath;
    auto scene = std::make_unique<engine::GlRenderBackend>(options);
    engine::GlRenderBackend& gl = *scene;
    gl.SetViewport(width, height);
    engine::RenderSystem& render = engine::RenderSystem::Of(world);
    render.SetBackend(std::move(scene));
    auto ui = std::make_unique<engine::GlUiBackend>(gl);
    ui->SetScene(&render.drawList());
    world.GetSubsystem<engine::UiSystem>().SetBackend(std::move(ui));
    return gl;
}

void ForwardFocus(engine::Window& window, engine::World& world) {
    engine::AppFocus& focus = engine::AppFocus::Of(world);
    focus.SetFocused(window.focused());
    window.onFocusLost.Subscribe(&world, "AppFocus", [&focus] { focus.SetFocused(false); });
    window.onFocusGained.Subscribe(&world, "AppFocus", [&focus] { focus.SetFocused(true); });
}

bool PreferSoftwareQuality() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string_view name = renderer ? renderer : "";
    if (name.find("llvmpipe") == std::string_view::npos && name.find("softpipe") == std::string_view::npos)
        return false;
    const auto& levels = engine::QualitySettings::levels();
    for (int i = static_cast<int>(levels.size()) - 1; i >= 0; --i) {
        if (levels[static_cast<std::size_t>(i)].antiAliasing > 1) continue;
        engine::QualitySettings::SetQualityLevel(i);
        engine::Log::Device("Software renderer (" + std::string(name) + "): quality \"" +
                            levels[static_cast<std::size_t>(i)].name + "\", no multisampling");
        return true;
    }
    return false;
}

int RunWindowed(const WindowedOptions& options) {
    bool screenshot = !options.screenshotFile.empty();
    if (screenshot && options.atFrame < 0) return Fail("--screenshot needs --at-frame");

    RegisterGame();
    engine::Random::Seed(options.seed);

    engine::InputScript script;
    engine::DriveInterface(script);
    std::string error;
    if (!options.scriptFile.empty() && !script.LoadFile(options.scriptFile, &error)) return Fail(error);

    engine::KeepScreenSize keepScreen;
    QualityLevel keepQuality;
    // Before the world, so GL objects the world's backends hold go while the context is alive.
    std::unique_ptr<engine::Window> window;
    engine::World world;
    UseLocalAds(world, options.ads);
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
    engine::GlRenderBackend& gl = UseGlBackends(world, drawable.width, drawable.height, options.fontPath);
    if (!gl.ok()) return Fail("the OpenGL renderer could not start (see the log)");
    // A script's resize is the window's: the screen follows when the window says it changed.
    script.SetResizer([&w = *window](engine::World&, int width, int height) { w.SetSize(width, height); });
    window->onResized.Subscribe(&world, "Screen", [&gl](int w, int h) {
        engine::Screen::SetSize(w, h);
        gl.SetViewport(w, h);
    });
    PreferSoftwareQuality();
    ForwardFocus(*window, world);

    engine::UiSystem& ui = world.GetSubsystem<engine::UiSystem>();
    UiPointers pointers(ui);
    engine::EventTranslator input(world);
    input.SetPointerSink(&pointers);

    const bool recording = !options.recordFile.empty();
    std::ofstream recordOut;
    std::unique_ptr<engine::InputRecorder> recorder;
    if (recording) {
        recordOut.open(options.recordFile, std::ios::trunc);
        if (!recordOut) return Fail("cannot write the recording '" + options.recordFile + "'");
        recordOut << RecordingHeader(options);
        recorder = std::make_unique<engine::InputRecorder>(world, recordOut);
        window->onResized.Subscribe(&world, "InputRecorder",
                                    [&r = *recorder](int w, int h) { r.Resized(w, h); });
    }

    std::unique_ptr<tools::Autopilot> autopilot;
    if (options.autopilot) autopilot = std::make_unique<tools::Autopilot>();
    engine::CursorImage cursorImage;
    Uint64 last = SDL_GetPerformanceCounter();
    const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
    long frame = 0;
    bool unshown = false;  // a frame drawn and not yet swapped in
    // The last frame is shown only once this one's update is done and what it sends is built:
    // the renderer's threads draw that one meanwhile.
    auto show = [&w = *window, &unshown] {
        if (unshown) w.Swap();
        unshown = false;
    };
    gl.SetBeforeDrawing(show);
    struct Unhook {
        engine::GlRenderBackend& gl;
        ~Unhook() { gl.SetBeforeDrawing(nullptr); }
    } unhook{gl};
    for (;; ++frame) {
        if (options.beforeFrame) options.beforeFrame(world, frame);
        if (recorder) recorder->SetFrame(frame);
        window->PumpEvents(input);
        if (window->closeRequested()) break;
        // The pointer acts between frames, where a script's pointer lines do.
        ui.DispatchPending();
        window->SetCursorVisible(engine::Cursor::visible());
        cursorImage.Apply(*window, engine::Cursor::image(), engine::Cursor::hotSpot());
        if (!script.Apply(world, frame, &error)) return Fail(options.scriptFile + ": " + error);

        if (recording) PaceTo(last, ticks);
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = std::min(static_cast<float>(static_cast<double>(now - last) / ticks), kMaxFrameTime);
        last = now;
        // A screenshot shows the same moment of play on any machine, however fast it draws, and
        // a recording plays on the frame time of the headless run that will replay it.
        if (screenshot || recording) dt = kScreenshotFrameTime;
        if (autopilot && !autopilot->finished()) autopilot->BeforeFrame(world, dt * world.time().timeScale);
        world.Update(dt);
        world.Draw();
        show();  // in case nothing was drawn
        if (recorder) recorder->EndFrame();
        // The window's own key, like F11: it works under a full-screen overlay too, where the
        // readout draws on top and no play or save is touched.
        if (world.input().GetKeyDown(engine::Key::F3)) game::FPSDisplay::Toggle(world);
        gl.FlushOverlay();

        if (screenshot && frame == options.atFrame) {
            // A picture taken while the script still waits would show some other moment.
            if (script.waiting() && !script.Finish(world, frame + 1, &error))
                return Fail(options.scriptFile + ": " + error + " (at the screenshot frame)");
            if (!Screenshot(gl, options.screenshotFile, &error)) return Fail(error);
            return 0;
        }
        bool last = world.quitRequested() || (options.frames > 0 && frame + 1 >= options.frames);
        if (last) {
            window->Swap();
            glFinish();  // on the screen, not just queued
            ++frame;
            break;
        }
        glFlush();  // the renderer's threads start on this frame now, not at the swap
        unshown = true;
    }
    if (recorder) {
        recorder.reset();
        recordOut << RecordingFooter(options, frame);
        recordOut.close();
        if (!recordOut) return Fail("could not finish the recording '" + options.recordFile + "'");
    }
    if (screenshot)
        return Fail("the run ended before frame " + std::to_string(options.atFrame) + "; no screenshot");
    if (!script.Finish(world, frame, &error)) {
        std::cerr << "starlane: " << options.scriptFile << ": " << error << "\n";
        return 1;
    }
    if (world.exitCode() != 0) std::cerr << "starlane: the run ended with errors (see the log)\n";
    return world.exitCode();
}

}  // namespace app
