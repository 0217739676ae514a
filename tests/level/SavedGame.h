#pragma once
// A data folder of its own for one test, optionally holding a save file, and the file read back
// as the game left it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/DataFolder.h"
#include "game/progress/PlayerData.h"
#include "game/progress/SaveFile.h"

namespace test {

class SavedGame {
public:
    SavedGame() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::path(STARLANE_TEST_TMP) / "saves" /
               (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::datafolder::SetOverride(dir_);
    }
    ~SavedGame() { engine::datafolder::ClearOverride(); }
    SavedGame(const SavedGame&) = delete;
    SavedGame& operator=(const SavedGame&) = delete;

    std::filesystem::path file() const { return dir_ / "playerInfo.dat"; }
    void Write(const game::PlayerData& record) const {
        std::string error = game::SaveFile::Write(file(), record);
        ASSERT_TRUE(error.empty()) << error;
    }
    // Empty when there is no file or it cannot be read.
    std::optional<game::PlayerData> Read() const { return game::SaveFile::Read(file()).data; }

    // lives, planet, planetsUnlocked, station, coins, jet, jetsOwned, jetsUnlocked
    static game::PlayerData Fresh() { return {3, -1, 0, 0, 0, 0, 0, 0}; }

private:
    std::filesystem::path dir_;
};

}  // namespace test
