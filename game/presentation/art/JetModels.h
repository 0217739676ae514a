#pragma once
// The four jets of the hangar, each its own silhouette: Orvel a dart, Dax a delta, Siltra a
// twin-boom, Morrow a heavy hauler with four engines.

#include <vector>

#include "game/presentation/art/Model.h"

namespace game::art {

inline constexpr int kJetCount = 4;

// Where a jet template places its pieces, in the jet's own frame (nose towards +z).
struct JetLayout {
    engine::Vec3 enginePivot;              // origin of the "Engines" child: the plane of the nozzles
    std::vector<engine::Vec3> nozzles;     // nozzle centres; the flame mesh has one flame at each
    std::vector<engine::Vec3> headlights;  // light positions, shining along +z
};

// Index 0-3, in catalogue order; others clamp to the nearest jet.
Model BuildJet(int index);
// Flames in the frame of the "Engines" child: starting at z = 0, reaching back to z < 0.
Model BuildJetFlame(int index);
JetLayout GetJetLayout(int index);

}  // namespace game::art
