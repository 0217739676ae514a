#pragma once
// What the tests register before content loads: one list, the game's own (every engine and
// game component type) plus the tools of the proving ground and the panels demo.

namespace test {

void RegisterAllComponents();

// The game's meshes (built once per process; the scenes name them) and short clips of steady,
// distinct levels under every effect name, standing in for the synthesised sounds.
void RegisterStandInArt();

}  // namespace test
