#include "tests/levelflow/PlanetFlight.h"

#include "engine/ui/Text.h"

namespace test {
namespace {

// What a player does on each station of the planet, by the jet's distance along the track (z):
// shifts round blocks and onto the fuel cells, jumps over blocks and gaps.
struct Step {
    float z;
    engine::Key key;
};
const std::vector<std::vector<Step>> kPilot = {
    {{450, engine::Key::Right},
     {1000, engine::Key::Left},
     {1500, engine::Key::Left},
     {2100, engine::Key::Right}},
    {{3060, engine::Key::Space},
     {3265, engine::Key::Space},
     {3660, engine::Key::Space},
     {4265, engine::Key::Space},
     {5060, engine::Key::Space}},
    {{7000, engine::Key::Right},
     {7700, engine::Key::Left},
     {8100, engine::Key::Left},
     {8700, engine::Key::Right}},
};

}  // namespace

std::string PlanetFlight::Text(const std::string& path) const {
    engine::Object* o = Find(path);
    if (!o) return "<no " + path + ">";
    auto* text = o->GetComponent<engine::Text>();
    return text ? text->text : "<no text on " + path + ">";
}

void PlanetFlight::PlayFromMenu() {
    ASSERT_TRUE(UntilActive("Canvas/MainMenu/Play", 10));
    Click("Canvas/MainMenu/Play");
    StartFromHint();
}

void PlanetFlight::StartFromHint() {
    std::string start;
    ASSERT_TRUE(Until(
        [&] {
            for (const char* hint : {"Canvas/ArrowsHint/Start", "Canvas/JumpHint/Start",
                                     "Canvas/FuelHint/Start", "Canvas/TimeHint/Start"})
                if (Active(hint)) return start = hint, true;
            return false;
        },
        60 * 20))
        << "no hint came up";
    Click(start);
}

void PlanetFlight::FlyStationUntilStep(std::int32_t station, std::size_t stop) {
    const auto& steps = kPilot.at(static_cast<std::size_t>(station));
    for (std::size_t i = 0; i < stop && i < steps.size(); ++i) {
        ASSERT_TRUE(
            Until([&] { return Z() >= steps[i].z || Jet().activeState() == game::ActiveState::CRASH; },
                  kStationFrames));
        ASSERT_NE(Jet().activeState(), game::ActiveState::CRASH) << "lost before z " << steps[i].z;
        Tap(steps[i].key);
    }
}

bool PlanetFlight::FlyStation(std::int32_t station) {
    FlyStationUntilStep(station, kPilot.at(static_cast<std::size_t>(station)).size());
    auto arrived = [&] { return Active("Canvas/StationComplete") || Active("Canvas/PlanetComplete"); };
    Until([&] { return arrived() || Jet().activeState() == game::ActiveState::CRASH; }, kStationFrames);
    return arrived();
}

}  // namespace test
