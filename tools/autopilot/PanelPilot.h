#pragma once
// Answers the panels and screens as a player who wants to get on would: start on a hint,
// continue after a station or a planet, play from the main menu, retry after a failure (for
// coins, or by starting the planet again, on the last life), close notices and skip videos,
// and on the planet selector play the planet it shows, going on to the next one while the
// shown one is locked or done. It only clicks buttons that are showing and interactable, and
// only once a button has been showing for a moment, as a player reads before pressing.

#include <string>
#include <vector>

namespace engine {
class World;
}

namespace tools {

class PanelPilot {
public:
    // Before each frame. True when it clicked something.
    bool BeforeFrame(engine::World& world);

    // The selector shows the planet that comes after the last one ("Unknown").
    bool reachedTheEnd() const { return reachedTheEnd_; }

private:
    bool Consider(engine::World& world, const std::string& path, const char* why);
    std::vector<std::string> HintStarts(engine::World& world) const;
    bool Selector(engine::World& world);

    std::string waitingFor_;  // the button being read, and for how long
    int seenFrames_ = 0;
    int restFrames_ = 0;  // after a click, before the next one
    bool reachedTheEnd_ = false;
    bool noCoins_ = false;  // the game-over panel said so: start the planet again instead
    std::string scene_;
};

}  // namespace tools
