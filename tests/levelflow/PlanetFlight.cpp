/*
 * Takes a planet scene from its menu to a jet in flight and lets the autopilot fly it.
 * PlayFromMenu presses Play and hands over to StartFromHint, after which FlyStation or FlyUntil
 * can step the fixture's world frame by frame. Everything acts on that one world, so a scene must
 * have been started first.
 */
#include "tests/levelflow/PlanetFlight.h"

#include <limits>

#include "engine/ui/Text.h"
#include "tools/autopilot/ControlPad.h"
#include "tools/autopilot/FlightPilot.h"

namespace test {
// A missing object or text comes back as a "<...>" marker naming the path, so a failed comparison
// shows what was absent.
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

bool PlanetFlight::FlyUntil(const std::function<bool()>& stop) {
    tools::ControlPad pad;
    tools::FlightPilot pilot;
    pad.Attach(*world);
    auto over = [&] {
        auto state = Jet().activeState();
        return state == game::ActiveState::CRASH || Active("Canvas/StationComplete") ||
               Active("Canvas/PlanetComplete");
    };
    for (int i = 0; i < kStationFrames; ++i) {
        // Asked before over(), so a stop condition met in the same frame as a crash or an arrival
        // still counts as true.
        if (stop()) return true;
        if (over()) return false;
        pad.BeforeFrame(*world);
        pilot.BeforeFrame(*world, pad, kDt);
        Frame();
    }
    // The loop tests before it steps, so the last frame's outcome is still unjudged here.
    return stop();
}

bool PlanetFlight::FlyStation() {
    auto arrived = [&] { return Active("Canvas/StationComplete") || Active("Canvas/PlanetComplete"); };
    FlyUntil(arrived);
    return arrived();
}

float PlanetFlight::FinishAhead() const {
    const float z = Z();
    float nearest = std::numeric_limits<float>::max();
    std::function<void(const engine::Object&)> visit = [&](const engine::Object& o) {
        if (o.CompareTag("Finish") && o.position().z > z) nearest = std::min(nearest, o.position().z - z);
        for (std::size_t i = 0; i < o.childCount(); ++i) visit(*o.child(i));
    };
    for (std::size_t i = 0; i < world->rootCount(); ++i) visit(*world->root(i));
    return nearest;
}

}  // namespace test
