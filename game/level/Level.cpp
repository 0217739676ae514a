/*
 * Answers questions about a planet's stations from parallel arrays that share the station number
 * as index. The per-station getters go through At, which checks the index against the array being
 * read, so arrays of different lengths are caught one by one. Describe binds the same arrays to
 * the field names used in level data.
 */
#include "game/level/Level.h"

#include <string>

#include "engine/core/Errors.h"

namespace game {
namespace {

template <class T>
const T& At(const std::vector<T>& list, std::int32_t station, const char* field, const Level& level) {
    // The sign is tested before the cast to an unsigned type. With 3 entries, 0 to 2 pass, while
    // -1 and 3 throw.
    if (station < 0 || static_cast<std::size_t>(station) >= list.size()) {
        // The object's path is asked for only when the level is in a world; otherwise the message
        // leaves it out.
        const std::string where = level.inWorld() ? " on '" + level.object().path() + "'" : std::string();
        throw engine::AuthoringError("Level" + where + ": station " + std::to_string(station) +
                                     " is outside " + field + " (" + std::to_string(list.size()) +
                                     " entries)");
    }
    return list[static_cast<std::size_t>(station)];
}

}  // namespace

const std::string& Level::GetStationName(std::int32_t station) const {
    return At(stationNames, station, "stationNames", *this);
}

const engine::TemplateRef& Level::GetHintPanel(std::int32_t station) const {
    return At(hintPanels, station, "hintPanels", *this);
}

HUDState Level::GetHudState(std::int32_t station) const { return At(hudStates, station, "hudStates", *this); }

std::int32_t Level::GetTimerSeconds(std::int32_t station) const {
    return At(timerSeconds, station, "timerSeconds", *this);
}

bool Level::IsLastStation(std::int32_t station) const {
    // Compares in 64 bits so that adding 1 cannot overflow. With 3 stations only station 2 gives
    // true; a station out of range gives no error here.
    return static_cast<std::int64_t>(station) + 1 == static_cast<std::int64_t>(stationNames.size());
}

std::string Level::ToString() const {
    std::string names = "[";
    for (std::size_t i = 0; i < stationNames.size(); ++i) {
        if (i) names += ", ";
        names += stationNames[i];
    }
    return "Level : Planet- " + planetName + " Station- " + names + "]";
}

engine::Object* Level::GetCheckPoint(std::int32_t station) const {
    // A station out of range throws, but an entry left unset comes back as null, which the caller
    // must test.
    return At(checkPoints, station, "checkPoints", *this).get();
}

engine::Object* Level::GetPassengerShips(std::int32_t station) const {
    return At(passengerShips, station, "passengerShips", *this).get();
}

void Level::Describe(engine::ComponentType<Level>& t) {
    t.field("jetRecommended", &Level::jetRecommended)
        .field("isDarkLevel", &Level::isDarkLevel)
        .field("planetName", &Level::planetName)
        .field("destinationPlanetName", &Level::destinationPlanetName)
        .field("stationNames", &Level::stationNames)
        .field("checkPoints", &Level::checkPoints)
        .field("hudStates", &Level::hudStates)
        .field("timerSeconds", &Level::timerSeconds)
        .field("hintPanels", &Level::hintPanels)
        .field("passengerShips", &Level::passengerShips)
        .field("newJetHint", &Level::newJetHint);
}

}  // namespace game
