#pragma once
// A selection screen on the real content, with its own save file, the scenes it leaves for
// replaced by stand-ins, and the buttons pressed the way a script presses them. Fails the test on
// any error logged while it ran.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Render.h"
#include "engine/ui/Ui.h"
#include "game/presentation/art/GameArt.h"
#include "game/progress/GameControl.h"
#include "tests/level/SavedGame.h"
#include "tests/level/StandInScenes.h"
#include "tests/support/Registration.h"

namespace test {

class MenuWorld : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60;

    engine::LogCapture log;
    SavedGame save;
    StandInScenes content{"Loading", "Planet_1", "Planet_2", "Planet_3", "Planet_4", "Planet_5", "Planet_6"};
    std::unique_ptr<engine::World> world;
    std::string expectedError;  // the one error line a test may expect

    static void SetUpTestSuite() { RegisterStandInArt(); }
    void SetUp() override { RegisterAllComponents(); }
    void TearDown() override {
        world.reset();
        for (const auto& line : log.lines())
            if (line.level == engine::LogLevel::Error && line.text != expectedError)
                ADD_FAILURE() << "error logged: " << line.text;
    }

    // Opens a scene as the game would with this save file (none: a fresh game) and runs its
    // first frame.
    void Open(const std::string& scene, std::optional<game::PlayerData> record = std::nullopt) {
        if (record) save.Write(*record);
        world = std::make_unique<engine::World>();
        world->LoadSceneNow(scene);
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Frame(kDt);
    }
    void Click(const std::string& path) {
        std::string error;
        ASSERT_TRUE(engine::PointerAction(*world, path, "click", &error)) << error;
    }
    bool Active(const std::string& path) const {
        engine::Object* o = world->FindPath(path);
        return o && o->activeInHierarchy();
    }
    std::string Label(const std::string& path) const {
        engine::Object* o = world->FindPath(path);
        auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<no label at " + path + ">";
    }
    // Which of these objects under Canvas are shown.
    std::vector<std::string> Shown(const std::vector<std::string>& names) const {
        std::vector<std::string> out;
        for (const std::string& n : names)
            if (Active("Canvas/" + n)) out.push_back(n);
        return out;
    }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.lines()) n += line.text == text;
        return n;
    }
    engine::Object& Camera() const { return *world->FindPath("Main Camera"); }
    game::GameControl& Progress() const { return *game::GameControl::control; }
};

}  // namespace test
