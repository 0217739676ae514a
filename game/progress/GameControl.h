#pragma once
// The player's progress for the whole run: one persistent instance, GameControl::control,
// mirrored into "playerInfo.dat" in the data folder after every change.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "game/progress/PlayerData.h"

namespace game {

// The record's eight members (lives, planet, ...) are its designer fields: the start values of a
// fresh game come from the scene.
class GameControl final : public engine::Component, public PlayerData {
public:
    STARLANE_COMPONENT(GameControl);

    using PlayerData = game::PlayerData;

    static std::string PLAYER_DATA_FILE_PATH;  // empty when the engine has no data folder
    static engine::Ref<GameControl> control;   // the live instance; empty until one is created

    void Save();
    void Load();

    void IncrementStation();
    void IncrementPlanet();
    void DeductLife();
    void SetLives(std::int32_t lives);
    void IncrementCoins(std::int32_t coins);
    void DeductCoins(std::int32_t coins);
    void ResetPlanet();
    void SetJet(std::int32_t jetIndex);  // not saved until the next change
    void UnlockNextJet();
    void BuyJet(std::int32_t index);
    void SetPlanet(std::int32_t planet);
    void ResetToPlanet(std::int32_t planet);

    static void Describe(engine::ComponentType<GameControl>& t);

protected:
    void OnCreated() override;
    void OnEnabled() override;

private:
    std::string folderError_;  // why there is no data folder, when there is none
};

}  // namespace game
