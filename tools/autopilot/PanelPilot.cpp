#include "tools/autopilot/PanelPilot.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "tools/autopilot/ControlPad.h"

namespace tools {
namespace {

constexpr int kReadFrames = 20;  // a button is read this long before it is pressed
constexpr int kRestFrames = 10;  // and nothing else is pressed this long after

// In the order a player deals with them: what covers the screen first.
struct Answer {
    const char* path;
    const char* why;
};
constexpr Answer kAnswers[] = {
    {"VideoOffer/Skip", "no videos"},
    {"Canvas/ExitMenu/No", "staying"},
    {"Canvas/PauseMenu/Resume", "back to the flight"},
    {"Canvas/GameOverPanel/ResetConfirmation/Confirm", "planet from the start"},
    {"Canvas/RetryPanel/Retry", "again"},
    {"Canvas/StationComplete/Continue", "next station"},
    {"Canvas/PlanetComplete/Continue", "next planet"},
    {"Canvas/TimeHint/Start", "countdown read"},
    {"Canvas/MainMenu/Play", "play"},
};

}  // namespace

bool PanelPilot::Consider(engine::World& world, const std::string& path, const char* why) {
    if (!ControlPad::Clickable(world, path)) return false;
    if (path != waitingFor_) {
        waitingFor_ = path;
        seenFrames_ = 0;
    }
    if (++seenFrames_ < kReadFrames) return true;  // still reading it
    ControlPad::Click(world, path, why);
    waitingFor_.clear();
    seenFrames_ = 0;
    restFrames_ = kRestFrames;
    return true;
}

std::vector<std::string> PanelPilot::HintStarts(engine::World& world) const {
    std::vector<std::string> out;
    // The canvas is a root: looked up among the roots, not searched for through a whole planet.
    engine::Object* canvas = world.FindPath("Canvas");
    if (!canvas || !canvas->activeInHierarchy()) return out;
    for (std::size_t i = 0; i < canvas->childCount(); ++i) {
        engine::Object* panel = canvas->child(i);
        if (panel->FindChild("Start")) out.push_back(panel->path() + "/Start");
    }
    return out;
}

bool PanelPilot::Selector(engine::World& world) {
    engine::Object* name = world.FindPath("Canvas/PlanetName");
    if (!name || world.activeSceneName() != "Levels") return false;
    if (auto* text = name->GetComponent<engine::Text>(); text && text->text == "Unknown") {
        reachedTheEnd_ = true;
        return true;
    }
    if (Consider(world, "Canvas/Resume", "planet under way")) return true;
    if (Consider(world, "Canvas/Play", "next planet")) return true;
    // A planet not open yet: back towards the open ones; none shown at all (a new game): look on.
    auto showing = [&](const char* path) {
        engine::Object* o = world.FindPath(path);
        return o && o->activeInHierarchy();
    };
    if (showing("Canvas/Locked") || showing("Canvas/Upcoming"))
        return Consider(world, "Canvas/Previous", "planet locked");
    return Consider(world, "Canvas/Next", "looking for an open planet");
}

bool PanelPilot::BeforeFrame(engine::World& world) {
    if (world.activeSceneName() != scene_) {
        scene_ = world.activeSceneName();
        noCoins_ = false;
    }
    if (restFrames_ > 0) {
        --restFrames_;
        return false;
    }
    if (Selector(world)) return true;
    for (const Answer& a : kAnswers)
        if (Consider(world, a.path, a.why)) return true;
    // On the last life: retry for coins while there are enough, else the planet from the start.
    if (ControlPad::Clickable(world, "Canvas/GameOverPanel/NoCoins/Close")) {
        noCoins_ = true;
        return Consider(world, "Canvas/GameOverPanel/NoCoins/Close", "not enough coins");
    }
    if (noCoins_ ? Consider(world, "Canvas/GameOverPanel/Restart", "planet from the start")
                 : Consider(world, "Canvas/GameOverPanel/RetryCoins", "retry for coins"))
        return true;
    for (const std::string& start : HintStarts(world))
        if (Consider(world, start, "hint read")) return true;
    if (world.activeSceneName() == "Jets" && Consider(world, "Canvas/Back", "back to the planet"))
        return true;
    waitingFor_.clear();
    seenFrames_ = 0;
    return false;
}

}  // namespace tools
