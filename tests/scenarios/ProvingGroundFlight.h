#pragma once
// The proving ground flown in process: the real content folder, every component type
// registered, fixed frame times, keys fed through the real input hub. The driver's own start is
// held back unless a test wants it, so a test can start the jet on the frame it chooses.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "game/ship/Spaceship.h"
#include "tests/scenarios/ContentWorld.h"
#include "tests/support/Registration.h"
#include "tools/provingground/ProvingGroundDriver.h"

namespace test {

class ProvingGroundFlight : public ContentWorld {
protected:
    tools::ProvingGroundDriver* driver = nullptr;
    engine::InputScript script;
    long frame = 0;

    void SetUp() override {
        ContentWorld::SetUp();
        RegisterAllComponents();
        RegisterStandInArt();
        world.LoadSceneNow("ProvingGround");
        driver = world.FindComponent<tools::ProvingGroundDriver>();
        ASSERT_NE(driver, nullptr);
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
    void Frame(float dt = kDt) {
        std::string error;
        if (!script.Apply(world, frame, &error)) ADD_FAILURE() << error;
        world.Frame(dt);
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
