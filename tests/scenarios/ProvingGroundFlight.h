#pragma once
// The proving ground flown in process: the real content folder, every component type
// registered, fixed frame times, keys fed through the real input hub. The driver's own start is
// held back unless a test wants it, so a test can start the jet on the frame it chooses.
// Short clips of steady, distinct levels stand in for the game's synthesised sounds.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/gauges/Gauges.h"
#include "game/input/Input.h"
#include "game/level/LevelComponents.h"
#include "game/presentation/ambient/AmbientComponents.h"
#include "game/presentation/art/ArtNames.h"
#include "game/presentation/art/GameArt.h"
#include "game/presentation/camera/CameraComponents.h"
#include "game/ship/ShipComponents.h"
#include "game/ship/Spaceship.h"
#include "game/track/TrackComponents.h"
#include "game/ui/HudComponents.h"
#include "tests/scenarios/ContentWorld.h"
#include "tools/provingground/ProvingGroundComponents.h"
#include "tools/provingground/ProvingGroundDriver.h"

namespace test {

class ProvingGroundFlight : public ContentWorld {
protected:
    tools::ProvingGroundDriver* driver = nullptr;
    engine::InputScript script;
    long frame = 0;

    // The scene names the game's meshes; built once for the suite, as the app does at start-up.
    static void SetUpTestSuite() { game::art::RegisterGameMeshes(); }

    void SetUp() override {
        ContentWorld::SetUp();
        engine::RegisterPathComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        engine::RegisterUiComponents();
        game::RegisterInputComponents();
        game::RegisterGaugeComponents();
        RegisterStandInClips();
        game::RegisterTrackComponents();
        game::RegisterShipComponents();
        game::RegisterLevelComponents();
        game::RegisterCameraComponents();
        game::RegisterAmbientComponents();
        game::RegisterHudComponents();
        tools::RegisterProvingGroundComponents();
        world.LoadSceneNow("ProvingGround");
        driver = world.FindComponent<tools::ProvingGroundDriver>();
        ASSERT_NE(driver, nullptr);
    }

    static void RegisterStandInClips() {
        constexpr int kRate = 8000;
        float level = 0.01f;
        auto add = [&](std::string_view name) {
            engine::ClipLibrary::Get().Register(engine::AudioClip::Create(
                std::string(name), std::vector<float>(kRate / 20, level), 1, kRate));
            level += 0.01f;
        };
        for (std::string_view name : game::art::kEffectClips) add(name);
        // Named by the fuel gauge template.
        for (std::string_view name : {"FuelLowBeep", "FuelEmpty"}) add(name);
    }

    // Spawns the jet and lets its first contact lock it, without the driver's timed start.
    game::Spaceship& SpawnHeld() {
        driver->startDelay = 1e6f;
        Frames(2);
        return Jet();
    }
    game::Spaceship& Jet() {
        game::Spaceship* jet = driver->jet();
        if (!jet) throw std::runtime_error("the driver made no jet");
        return *jet;
    }
    // One frame, with the script's input for it applied first.
    void Frame() {
        std::string error;
        if (!script.Apply(world, frame, &error)) ADD_FAILURE() << error;
        world.Frame(kDt);
        ++frame;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until done() holds; false if it never did within limit frames.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // Input lines "FRAME key down|up KEY", frames counted from the fixture's first frame.
    void Script(const std::string& text) {
        std::string error;
        ASSERT_TRUE(script.Parse(text, &error)) << error;
    }
    // A key pressed now: seen by the input hub in the next frame.
    void Tap(engine::Key key) {
        world.input().QueueKey(key, true);
        Frame();
        world.input().QueueKey(key, false);
    }
    engine::Vec3 CheckPoint() const { return world.FindPath("Station End/Check Point")->position(); }
};

}  // namespace test
