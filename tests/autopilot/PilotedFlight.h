#pragma once
// The proving ground flown by the autopilot in process, with hazards a test adds to its tracks
// before the run, and a journal of what reached the input hub.

#include <string>
#include <vector>

#include "game/input/EventManager.h"
#include "tests/scenarios/ProvingGroundFlight.h"
#include "tools/autopilot/Autopilot.h"

namespace test {

class PilotedFlight : public ProvingGroundFlight {
protected:
    struct Journal {
        int taps = 0, jumps = 0, boostPresses = 0, boostReleases = 0;
    };
    Journal hub;

    void SetUp() override {
        ProvingGroundFlight::SetUp();
        hub = {};
        Unsubscribe();  // a case may set up again within one test
        using game::EventManager;
        EventManager::onTapLeft.Subscribe(this, "journal", [this] { ++hub.taps; });
        EventManager::onTapRight.Subscribe(this, "journal", [this] { ++hub.taps; });
        EventManager::onJumpPress.Subscribe(this, "journal", [this] { ++hub.jumps; });
        EventManager::onBoostPress.Subscribe(this, "journal", [this] { ++hub.boostPresses; });
        EventManager::onBoostRelease.Subscribe(this, "journal", [this] { ++hub.boostReleases; });
    }
    void TearDown() override {
        Unsubscribe();
        ProvingGroundFlight::TearDown();
    }
    void Unsubscribe() {
        using game::EventManager;
        EventManager::onTapLeft.Unsubscribe(this, "journal");
        EventManager::onTapRight.Unsubscribe(this, "journal");
        EventManager::onJumpPress.Unsubscribe(this, "journal");
        EventManager::onBoostPress.Unsubscribe(this, "journal");
        EventManager::onBoostRelease.Unsubscribe(this, "journal");
    }

    engine::Object* Place(const std::string& prefab, const engine::Vec3& at) {
        return world.Instantiate(engine::TemplateRef{prefab}, at, engine::kIdentity);
    }

    // Flies with the pilot until the jet is at rest at the checkpoint or lost; true if it arrived.
    // Frames of dt, or with uneven a window's uneven frames: dt times 1 - uneven, 1, 1 + uneven.
    bool FlyPiloted(tools::Autopilot& pilot, int limitFrames = 60 * 60, float dt = kDt, float uneven = 0) {
        for (int i = 0; i < limitFrames; ++i) {
            if (log.Contains("onSubLevelComplete")) return true;
            if (log.Contains("onShipCrashed") || log.Contains("onShipMissedTrack") ||
                log.Contains("onFuelEmpty"))
                return false;
            const float t = dt * (1 + uneven * static_cast<float>(i % 3 - 1));
            pilot.BeforeFrame(world, t);
            Frame(t);
        }
        return false;
    }
    int LogCountStarting(const std::string& prefix) const {
        int n = 0;
        for (const auto& l : log.lines())
            if (l.text.rfind(prefix, 0) == 0) ++n;
        return n;
    }
};

}  // namespace test
