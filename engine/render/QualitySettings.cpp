/*
 * Holds one process-wide list of quality levels and the index of the level in use. SetLevels and
 * Reset both end in SetQualityLevel, which clamps the index and then raises the event. The list
 * starts with six entries and is never replaced by an empty one, so current() can index it without
 * a check.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
struct State {
    std::vector<QualityLevel> levels = QualitySettings::DefaultLevels();
    int current = QualitySettings::kDefaultLevel;
    Event<int> changed;
};
// Built on first use, so code that runs during static initialisation can already call in.
State& S() {
    static State s;
    return s;
}
}  // namespace

std::vector<QualityLevel> QualitySettings::DefaultLevels() {
    return {{"Very Low", 0.5f, 0.25f, 0}, {"Low", 0.75f, 0.5f, 0}, {"Medium", 1, 0.75f, 0}, {"High", 1, 1, 2},
            {"Very High", 1, 1, 4},       {"Ultra", 1, 1, 8}};
}

const std::vector<QualityLevel>& QualitySettings::levels() { return S().levels; }

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : S().levels) out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() { return S().current; }
const QualityLevel& QualitySettings::current() { return S().levels[static_cast<std::size_t>(S().current)]; }

void QualitySettings::SetQualityLevel(int index) {
    // With six levels, 9 becomes 5 and -2 becomes 0. The event follows even when the index stays
    // the same.
    S().current = std::clamp(index, 0, static_cast<int>(S().levels.size()) - 1);
    S().changed.Raise(S().current);
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels, int current) {
    if (levels.empty()) return;
    S().levels = std::move(levels);
    SetQualityLevel(current);
}

void QualitySettings::Reset() { SetLevels(DefaultLevels(), kDefaultLevel); }

Event<int>& QualitySettings::onLevelChanged() { return S().changed; }

}  // namespace engine
