#pragma once
// The real "Planet_1" flown in process: every component type registered as the game does, a data
// folder of its own holding the save file the test starts from, fixed frame times, keys through
// the real input hub and clicks through the interface's pointer path. The autopilot's flight
// pilot flies a station as a player watching the track would, by the on-screen controls, so the
// tests hold whatever the station's layout is. Any error logged that a test did not expect fails
// it.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerAction.h"
#include "game/level/Level.h"
#include "game/level/LevelController.h"
#include "game/presentation/camera/CameraScript.h"
#include "game/progress/GameControl.h"
#include "game/progress/PlayerData.h"
#include "game/ship/Spaceship.h"
#include "game/ui/HUDHandler.h"
#include "tests/level/SavedGame.h"
#include "tests/support/Registration.h"

namespace game {
inline void PrintTo(const PlayerData& d, std::ostream* os) { *os << d.ToString(); }
}  // namespace game

namespace test {

using State = game::LevelController::LevelState;

// lives, planet, planetsUnlocked, station, coins, jet, jetsOwned, jetsUnlocked
inline game::PlayerData Record(std::int32_t lives, std::int32_t station, std::int32_t coins = 0,
                               std::int32_t jet = 0) {
    return {lives, 0, 1, station, coins, jet, jet, jet};
}

class PlanetFlight : public ::testing::Test {
public:  // tables of cases drive the fixture from lambdas
    static constexpr float kDt = 1.0f / 60;
    static constexpr int kStationFrames = 60 * 70;  // longer than any station of the planet

    engine::LogCapture log;
    std::optional<SavedGame> save;
    std::unique_ptr<engine::World> world;
    std::vector<std::string> expectedErrors;

    static void SetUpTestSuite() {
        RegisterStandInArt();
        RegisterAllComponents();
    }

    void SetUp() override {
        log.Clear();
        engine::content::SetRoot(STARLANE_CONTENT_DIR);
        engine::TemplateLibrary::Get().Clear();
        game::LevelController::isRestart = false;
        save.emplace();
        world = std::make_unique<engine::World>();
    }
    void TearDown() override {
        world.reset();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error &&
                std::find(expectedErrors.begin(), expectedErrors.end(), line.text) == expectedErrors.end())
                ADD_FAILURE() << "error logged: " << line.text;
        log.Clear();
        game::LevelController::isRestart = false;
        save.reset();
        engine::content::SetRoot({});
        engine::TemplateLibrary::Get().Clear();
    }

    // Writes the save file, loads the planet and runs its first frame (the start-up).
    void Start(const game::PlayerData& record, const std::function<void()>& beforeFirstFrame = {}) {
        save->Write(record);
        world->LoadSceneNow("Planet_1");
        if (beforeFirstFrame) beforeFirstFrame();
        Frame();
    }

    void Frame() { world->Frame(kDt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Frames until done() holds; false if it never did within limit frames.
    bool Until(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool UntilActive(const std::string& path, int limit) {
        return Until([&] { return Active(path); }, limit);
    }
    // A video button becomes pressable once the video service has one ready.
    bool UntilInteractable(const std::string& path, int limit) {
        return Until(
            [&] {
                engine::Object* o = Active(path) ? Find(path) : nullptr;
                auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
                return button && button->interactable();
            },
            limit);
    }
    bool UntilLogged(const std::string& text, int limit) {
        return Until([&] { return log.Contains(text); }, limit);
    }

    // A key pressed for one frame: the input hub sees it in that frame.
    void Tap(engine::Key key) {
        world->input().QueueKey(key, true);
        Frame();
        world->input().QueueKey(key, false);
        Frame();
    }
    // A click on an interface element by its path, as the pointer delivers it.
    void Click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(engine::PointerAction(*world, path, "click", &error)) << error;
        Frame();
    }

    engine::Object* Find(const std::string& path) const { return world->FindPath(path); }
    bool Active(const std::string& path) const {
        engine::Object* o = Find(path);
        return o && o->activeInHierarchy() && !o->destroyPending();
    }
    std::string Text(const std::string& path) const;

    game::LevelController& Controller() const {
        auto* c = world->FindComponent<game::LevelController>();
        if (!c) throw std::runtime_error("no level controller");
        return *c;
    }
    game::Level& Level() const { return *Controller().currentLevel; }
    game::Spaceship& Jet() const {
        game::Spaceship* s = Controller().spaceShip.get();
        if (!s) throw std::runtime_error("no jet");
        return *s;
    }
    game::CameraScript& Camera() const { return *Controller().cameraScript; }
    game::GameControl& Progress() const { return *game::GameControl::control; }
    game::PlayerData Saved() const {
        auto data = save->Read();
        if (!data) throw std::runtime_error("no readable save file");
        return *data;
    }
    float Z() const { return Jet().object().position().z; }

    // From the main menu through the camera's approach and the station's hint to a jet in flight.
    void PlayFromMenu();
    // Presses the station hint's start button, or the time hint's, once one is up.
    void StartFromHint();
    // Flies the station in flight as a player would until the jet is at rest at the next
    // checkpoint or lost; true when it arrived.
    bool FlyStation();
    // Flies as a player would until stop() holds (true), or the jet is lost or at rest (false).
    bool FlyUntil(const std::function<bool()>& stop);
    // How far ahead along z the nearest station finish is (a huge value when none is ahead).
    float FinishAhead() const;
};

}  // namespace test
