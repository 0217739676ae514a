#include "tests/levelflow/PlanetFlight.h"

#include "engine/ui/Text.h"

namespace test {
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
    const int started = log.Count("Start Ship()");
    std::string start;
    ASSERT_TRUE(Until(
        [&] {
            for (const char* hint :
                 {"Canvas/ArrowsHint/Start", "Canvas/JumpHint/Start", "Canvas/FuelHint/Start",
                  "Canvas/BoostHint/Start", "Canvas/TimeHint/Start"})
                if (Active(hint)) return start = hint, true;
            return log.Count("Start Ship()") > started;
        },
        60 * 20))
        << "no hint came up and the jet did not start";
    if (!start.empty()) Click(start);
}

void PlanetFlight::PilotedFrame() {
    pilot->FlyBeforeFrame(*world, kDt * world->time().timeScale);
    Frame();
}

bool PlanetFlight::FlyUntil(float z) {
    for (int i = 0; i < kStationFrames; ++i) {
        if (Jet().activeState() == game::ActiveState::CRASH) return false;
        if (Z() >= z) return true;
        PilotedFrame();
    }
    return false;
}

bool PlanetFlight::FlyStation() {
    auto arrived = [&] { return Active("Canvas/StationComplete") || Active("Canvas/PlanetComplete"); };
    for (int i = 0; i < kStationFrames && !arrived() && Jet().activeState() != game::ActiveState::CRASH; ++i)
        PilotedFrame();
    return arrived();
}

}  // namespace test
