#pragma once
// The proving ground flown in process: the real content folder, every component type
// registered, fixed frame times. The driver's own start is held back unless a test wants it,
// so a test can start the jet on the frame it chooses.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/path/PathComponents.h"
#include "engine/physics/Physics.h"
#include "engine/render/Render.h"
#include "game/level/LevelComponents.h"
#include "game/ship/ShipComponents.h"
#include "game/ship/Spaceship.h"
#include "game/track/TrackComponents.h"
#include "tools/provingground/ProvingGroundComponents.h"
#include "tools/provingground/ProvingGroundDriver.h"

namespace test {

class ProvingGroundFlight : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    engine::World world;
    tools::ProvingGroundDriver* driver = nullptr;

    void SetUp() override {
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        engine::RegisterPathComponents();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterAudioComponents();
        game::RegisterTrackComponents();
        game::RegisterShipComponents();
        game::RegisterLevelComponents();
        tools::RegisterProvingGroundComponents();
        world.LoadSceneNow("ProvingGround");
        driver = world.FindComponent<tools::ProvingGroundDriver>();
        ASSERT_NE(driver, nullptr);
    }
    void TearDown() override {
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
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
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kDt);
    }
    // Frames until done() holds; false if it never did within limit frames.
    bool FramesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            world.Frame(kDt);
        }
        return done();
    }
    engine::Vec3 CheckPoint() const { return world.FindPath("Station End/Check Point")->position(); }
};

}  // namespace test
