#pragma once
// A planet's description, filled in by the level designer: names, stations, starting poses,
// layouts, countdowns, hints and passenger ships. Every per-station accessor throws
// engine::AuthoringError for a station outside its array: a bad index in the level data or the
// progress record must abandon the caller, never be clamped or wrapped.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Templates.h"
#include "game/level/HUDState.h"

namespace game {

class Level final : public engine::Component {
public:
    STARLANE_COMPONENT(Level);

    using HUDState = game::HUDState;

    std::int32_t jetRecommended = 0;  // index into Jets::JETS
    bool isDarkLevel = false;
    std::string planetName;
    std::string destinationPlanetName;
    std::vector<std::string> stationNames;  // its length is the number of stations
    std::vector<engine::Ref<engine::Object>> checkPoints;
    std::vector<HUDState> hudStates;
    std::vector<std::int32_t> timerSeconds;
    std::vector<engine::TemplateRef> hintPanels;  // hint panel templates; an entry may be empty
    // Groups of decorative ships, the objects carrying their handler; an entry may be empty.
    std::vector<engine::Ref<engine::Object>> passengerShips;
    engine::TemplateRef newJetHint;  // may be empty

    const std::string& GetPlanetName() const { return planetName; }
    const std::string& GetStationName(std::int32_t station) const;
    const engine::TemplateRef& GetHintPanel(std::int32_t station) const;
    HUDState GetHudState(std::int32_t station) const;
    std::int32_t GetTimerSeconds(std::int32_t station) const;
    const engine::TemplateRef& GetNewJetHint() const { return newJetHint; }
    bool IsLastStation(std::int32_t station) const;
    std::string ToString() const;

    // The checked forms of the fields the level controller reads directly.
    engine::Object* GetCheckPoint(std::int32_t station) const;
    engine::Object* GetPassengerShips(std::int32_t station) const;

    static void Describe(engine::ComponentType<Level>& t);
};

}  // namespace game
