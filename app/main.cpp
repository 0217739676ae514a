// starlane: the game. Plays in a window by default; --headless runs it without one, with a
// fixed frame time, for tests, tools and benchmarks.

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/ArgumentChecks.h"
#include "app/Installation.h"
#include "app/Runner.h"
#include "app/WindowedRunner.h"
#include "engine/core/Engine.h"
#include "game/progress/ProgressCommand.h"
#include "tools/panelsdemo/PanelsDemoDriver.h"
#include "tools/provingground/ProvingGroundComponents.h"

namespace {

// The first scene lives in content/startup.json so designers can change it; without the file,
// the loading scene. A broken one is an error like a broken scene: throws ContentError.
std::string StartupScene() {
    const auto path = engine::content::Root() / "startup.json";
    std::error_code ec;
    // With the error_code overload a failed lookup also counts as no file, so the default scene is
    // used.
    if (!std::filesystem::exists(path, ec)) return "Loading";
    auto doc = engine::content::ReadJson(path, "startup.json");
    // Valid JSON that is no object, or has no string under firstScene, falls back to Loading too.
    // The tests run in this order so that the key is read only once it is known to exist.
    if (doc.is_object() && doc.contains("firstScene") && doc["firstScene"].is_string())
        return doc["firstScene"].get<std::string>();
    return "Loading";
}

}  // namespace

int main(int argc, char** argv) {
    // Tester and support tool: read or change the save file without playing.
    if (argc >= 2 && std::string(argv[1]) == "progress") {
        // Handled before the option parser, and only as the first argument. args starts after the
        // word itself and is empty for a bare "starlane progress".
        std::vector<std::string> args(argv + 2, argv + argc);
        return game::RunProgressCommand(args, std::cout, std::cerr);
    }

    // The options below write into the variables bound to them, so what a variable holds before
    // parsing is its default: 600 frames and seed 1 come from RunOptions.
    CLI::App cli{
        "Starlane: fly a jet along tracks in space.\n"
        "Also: starlane progress show|set FIELD=VALUE... [--data-dir DIR]"};
    cli.set_version_flag("--version", "starlane " STARLANE_VERSION);
    bool headless = false;
    app::RunOptions run;
    std::string dataDir, logFile, contentDir, screenshot;
    long atFrame = -1;
    cli.add_flag("--headless", headless, "Run without a window, with a fixed frame time");
    cli.add_option("--frames", run.frames, "Frames to run (headless; default 600)")
        ->check(app::WholeNumber(1, app::kMaxFrames));
    // The check reads the text before it is converted to the bound float; its lower limit keeps
    // out zero and negative frame times.
    cli.add_option("--dt", run.dt, "Frame time in seconds (headless; default 1/60)")
        ->check(app::FiniteNumber(1e-4, 1.0));
    cli.add_option("--scene", run.scene,
                   "Scene to start with (content/scenes/NAME.json; default: the one content/startup.json "
                   "names, Loading)");
    cli.add_option("--data-dir", dataDir, "Persistent data folder (default: the per-user folder)");
    cli.add_option("--script", run.scriptFile,
                   "Input script: lines such as 'FRAME key down|up KEY', 'FRAME click PATH', 'await PATH' "
                   "(see the README)")
        ->check(CLI::ExistingFile);
    cli.add_option("--log", logFile, "Write the debug log to FILE, or - for standard output");
    cli.add_option("--seed", run.seed, "Seed of the random numbers (default 1)")->check(app::AnySeed());
    cli.add_option("--content", contentDir, "Content folder (default: the one the game was built with)")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", screenshot, "Write a PNG of the window at --at-frame and exit");
    // The preset -1 lies outside the accepted range, so RunWindowed can tell that the option was
    // not given.
    cli.add_option("--at-frame", atFrame, "Frame for --screenshot")
        ->check(app::WholeNumber(0, app::kMaxFrames));
    bool fullscreen = false;
    cli.add_flag("--fullscreen", fullscreen, "Start in fullscreen (F11 toggles)");
    std::string recordFile;
    cli.add_option("--record", recordFile,
                   "Write the play's input to FILE as a script a headless run replays exactly");
    // Kept as text because the option's check only accepts or refuses; ParseScreenSize turns it
    // into numbers after parsing.
    std::string sizeText;
    cli.add_option("--size", sizeText,
                   "Window size in pixels, WIDTHxHEIGHT (headless: the screen the layout sees)")
        ->check(app::ScreenSize());
    cli.add_flag("--autopilot", run.autopilot,
                 "Let the autopilot play, through the buttons and keys a player uses");
    // UseLocalAds quietly keeps its default for an unknown mode, so a misspelt name has to be
    // refused here.
    cli.add_option("--ads", run.ads,
                   "Video offers: ready (default), late (after 10 s), never, fail (every show fails), "
                   "skip (every show is skipped)")
        ->check(CLI::IsMember({"ready", "late", "never", "fail", "skip"}));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for --help and --version too, with exit code 0, and exit prints their text.
        // Real mistakes get one line and status 2.
        if (e.get_exit_code() == 0) return cli.exit(e);
        std::cerr << "starlane: " << e.what() << " (see --help)\n";
        return 2;
    }

    if (headless && !recordFile.empty()) {
        std::cerr
            << "starlane: --record records a play in the window; a headless run replays one with --script\n";
        return 2;
    }
    const app::InstalledData installed = app::FindInstalledData(app::ExecutableDir());
    const char* contentEnv = std::getenv("STARLANE_CONTENT");
    // An explicit --content comes first, then a non-empty STARLANE_CONTENT, for which the root is
    // left untouched here, then the folder found near the binary. If none applies, the engine's
    // default stands.
    if (!contentDir.empty()) {
        engine::content::SetRoot(contentDir);
    } else if (!(contentEnv && *contentEnv) && !installed.content.empty()) {
        engine::content::SetRoot(installed.content);
    }
    if (!dataDir.empty()) {
        // Make returns the reason it failed, or an empty string; the override is set only after it
        // succeeds.
        if (std::string why = engine::datafolder::Make(dataDir); !why.empty()) {
            std::cerr << "starlane: " << why << "\n";
            return 2;
        }
        engine::datafolder::SetOverride(dataDir);
    }
    // This needs the content root set above, since startup.json is read from it. With --scene
    // given, the file is not opened here at all.
    if (run.scene.empty()) {
        try {
            run.scene = StartupScene();
        } catch (const engine::ContentError& e) {
            std::cerr << "starlane: " << e.what() << "\n";
            return 2;
        }
    }
    app::PixelSize size{1280, 720};
    // The result can be ignored: the option's check has already run the same parser on this text.
    // Without --size the 1280x720 preset stays.
    if (!sizeText.empty()) app::ParseScreenSize(sizeText, size);
    run.width = size.width, run.height = size.height;

    std::unique_ptr<std::ofstream> logOut;
    int sink = 0;
    if (logFile == "-") {
        sink = engine::Log::AddSink(
            [](const engine::LogLine& l) { std::cout << engine::Log::Format(l) << "\n"; });
    } else if (!logFile.empty()) {
        logOut = std::make_unique<std::ofstream>(logFile, std::ios::trunc);
        if (!*logOut) {
            std::cerr << "starlane: cannot write log file '" << logFile << "'\n";
            return 2;
        }
        sink = engine::Log::AddSink(
            [&](const engine::LogLine& l) { *logOut << engine::Log::Format(l) << "\n"; });
    } else {
        sink = engine::Log::AddSink([](const engine::LogLine& l) {
            if (l.level == engine::LogLevel::Error) std::cerr << engine::Log::Format(l) << "\n";
        });
    }

    // The test station's driver is a tool, not part of the game; the binary still flies it.
    tools::RegisterProvingGroundComponents();
    // These types too must be registered before either runner loads a scene that names them.
    tools::RegisterPanelsDemoComponents();

    if (!headless) {
        // run's frames and dt are not carried over: the window runs on its own clock and, with
        // frames left at -1, has no frame limit.
        app::WindowedOptions w;
        w.scene = run.scene;
        w.scriptFile = run.scriptFile;
        w.screenshotFile = screenshot;
        w.atFrame = atFrame;
        w.seed = run.seed;
        w.fullscreen = fullscreen;
        w.width = size.width, w.height = size.height;
        w.autopilot = run.autopilot;
        w.ads = run.ads;
        w.fontPath = installed.fontPath;
        w.recordFile = recordFile;
        int status = app::RunWindowed(w);
        // The file sink writes through logOut, a local of main, so it is removed before that goes
        // out of scope.
        engine::Log::RemoveSink(sink);
        return status;
    }
    int status = app::RunHeadless(run);
    engine::Log::RemoveSink(sink);
    return status;
}
