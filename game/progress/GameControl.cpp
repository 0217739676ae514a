/*
 * Holds the progress record in memory and writes the whole of it out through SaveFile. OnCreated
 * settles the file path and which instance is the live one, and OnEnabled then loads the file over
 * the values the scene gave. The mutators change fields first and call Save last, so one write
 * covers the whole change. A failed load or save is logged and leaves the fields in memory as they
 * are.
 */
#include "game/progress/GameControl.h"

#include <filesystem>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/progress/Constants.h"
#include "game/progress/SaveFile.h"

namespace game {

namespace {
// Wraps like the record's 32-bit arithmetic always has, instead of overflowing.
std::int32_t Add(std::int32_t a, std::int64_t b) { return static_cast<std::int32_t>(std::int64_t(a) + b); }
}  // namespace

std::string GameControl::PLAYER_DATA_FILE_PATH;
engine::Ref<GameControl> GameControl::control;

void GameControl::Describe(engine::ComponentType<GameControl>& t) {
    for (const auto& [name, member] : kPlayerDataFields)
        t.field(name.data(), static_cast<std::int32_t GameControl::*>(member));
}

void GameControl::OnCreated() {
    std::filesystem::path folder = engine::datafolder::Path(&folderError_);
    // An empty path is the mark that Save and Load test before touching the disk; folderError_
    // then holds the reason they log.
    PLAYER_DATA_FILE_PATH = folder.empty() ? std::string() : (folder / "playerInfo.dat").string();
    // The first instance wins and is marked persistent. A later one, as when its scene is loaded
    // again, removes its own object.
    if (!control) {
        control = this;
        world().MarkPersistent(&object());
    } else if (control.get() != this) {
        world().Destroy(&object());
    }
}

void GameControl::OnEnabled() { Load(); }

void GameControl::Save() {
    if (PLAYER_DATA_FILE_PATH.empty()) {
        engine::Log::Error("GameControl: cannot save: " + folderError_);
        return;
    }
    std::string error = SaveFile::Write(PLAYER_DATA_FILE_PATH, *this);
    // The change stays in memory; the next save that succeeds writes it.
    if (!error.empty()) engine::Log::Error("GameControl: cannot save: " + error);
}

void GameControl::Load() {
    if (PLAYER_DATA_FILE_PATH.empty()) {
        engine::Log::Error("GameControl: cannot load: " + folderError_);
        return;
    }
    SaveFileRead read = SaveFile::Read(PLAYER_DATA_FILE_PATH);
    switch (read.status) {
        // Normal on a first run: the scene's start values stay in place.
        case SaveFileRead::Status::Missing:
            engine::Log::Info("No Previous Data to load");
            return;
        case SaveFileRead::Status::Failed:
            engine::Log::Error("GameControl: cannot load: " + read.error);
            return;
        case SaveFileRead::Status::Loaded:
            break;
    }
    const PlayerData& data = *read.data;
    engine::Log::Info("Loading Player data " + data.ToString());
    // Assigns the record part alone; the component part of this object is untouched.
    static_cast<PlayerData&>(*this) = data;
}

void GameControl::IncrementStation() {
    station = Add(station, 1);
    Save();
}

// The unlock test must come before planet moves on. With planet 2 and 2 unlocked, both become 3;
// with planet 1 and 3 unlocked, planet becomes 2 and the unlocks stay at 3.
void GameControl::IncrementPlanet() {
    // Replaying an earlier planet unlocks nothing new.
    if (planetsUnlocked == planet) planetsUnlocked = Add(planetsUnlocked, 1);
    lives = Constants::START_LIVES;
    planet = Add(planet, 1);
    station = 0;
    Save();
}

void GameControl::DeductLife() {
    lives = Add(lives, -1);
    Save();
}

void GameControl::SetLives(std::int32_t value) {
    lives = value;
    Save();
}

void GameControl::IncrementCoins(std::int32_t amount) {
    coins = Add(coins, amount);
    Save();
}

void GameControl::DeductCoins(std::int32_t amount) {
    // Widened before the minus sign, because the lowest 32-bit value has no positive 32-bit
    // counterpart.
    coins = Add(coins, -std::int64_t(amount));
    Save();
}

void GameControl::ResetPlanet() {
    station = 0;
    lives = Constants::START_LIVES;
    Save();
}

void GameControl::SetJet(std::int32_t jetIndex) { jet = jetIndex; }

void GameControl::UnlockNextJet() {
    jetsUnlocked = Add(jetsUnlocked, 1);
    Save();
}

// Records the index only; the price is not taken here.
void GameControl::BuyJet(std::int32_t index) {
    jetsOwned = index;
    Save();
}

void GameControl::SetPlanet(std::int32_t value) {
    planet = value;
    Save();
}

// Like ResetPlanet but for a chosen planet; planetsUnlocked keeps its value.
void GameControl::ResetToPlanet(std::int32_t value) {
    engine::Log::Info("GameControl: Resetting to Planet -> " + std::to_string(value));
    lives = Constants::START_LIVES;
    planet = value;
    station = 0;
    Save();
}

}  // namespace game
