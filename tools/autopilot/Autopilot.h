#pragma once
// Plays the game as a player would, for `--autopilot` and the level check: before every frame it
// answers whatever panel is up (PanelPilot) and flies the jet that is in flight (FlightPilot),
// only by pressing on-screen buttons and the keys the input hub reads. It never moves the jet
// or changes the progress record itself.

#include "tools/autopilot/ControlPad.h"
#include "tools/autopilot/FlightPilot.h"
#include "tools/autopilot/PanelPilot.h"

namespace engine {
class World;
}

namespace tools {

class Autopilot {
public:
    explicit Autopilot(FlightOptions flight = {}) : flight_(flight) {}

    // Before each frame of dt seconds of game time at time scale 1.
    void BeforeFrame(engine::World& world, float dt);

    // The planet selector shows what comes after the last planet: the game is played through.
    bool finished() const { return panels_.reachedTheEnd(); }
    const FlightPilot& flight() const { return flight_; }

private:
    ControlPad pad_;
    FlightPilot flight_;
    PanelPilot panels_;
    const void* scene_ = nullptr;  // the scene's controls, to notice a scene change
    engine::Ref<game::InputHandler> controls_;
};

}  // namespace tools
