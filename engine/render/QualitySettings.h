#pragma once
// Graphics quality levels, for the whole run of the application (not saved). A backend reads
// the current level every frame, so a switch shows from the next drawn frame on.

#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

struct QualityLevel {
    std::string name;
    float resolutionScale = 1;  // of the window's size
    float particleDensity = 1;  // share of live particles drawn, 0..1
    int antiAliasing = 0;       // samples per pixel; 0 is off
};

class QualitySettings {
public:
    // "Very Low", "Low", "Medium", "High", "Very High", "Ultra"; "High" at start.
    static std::vector<QualityLevel> DefaultLevels();
    static constexpr int kDefaultLevel = 3;

    static const std::vector<QualityLevel>& levels();
    static std::vector<std::string> names();
    static int GetQualityLevel();
    static const QualityLevel& current();
    // Switches at once; an index outside the list is clamped to it.
    static void SetQualityLevel(int index);
    // Replaces the list (the current index is clamped); an empty list keeps the old one.
    static void SetLevels(std::vector<QualityLevel> levels, int current);
    static void Reset();  // the default list and level
    // Raised with the new index after every switch.
    static Event<int>& onLevelChanged();
};

}  // namespace engine
