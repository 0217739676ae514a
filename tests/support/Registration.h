#pragma once
// What the tests register before content loads: one list, the game's own (every engine and
// game component type) plus the tools of the proving ground and the panels demo.

#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {
class World;
}

namespace test {

void RegisterAllComponents();

// The game's meshes (built once per process; the scenes name them) and short clips of steady,
// distinct levels under every effect name, standing in for the synthesised sounds.
void RegisterStandInArt();

// A 0.05 s clip at one level, so a test can tell which sound it hears.
engine::ClipRef SteadyClip(std::string name, float level);
// What the world's mixer sounds now (one frame of output, left channel).
float Heard(engine::World& world);

}  // namespace test
