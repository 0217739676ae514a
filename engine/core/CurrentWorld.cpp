// Which world the static helpers (Time, Input, routines' waits) read. Worlds are kept by
// address only while they live, so no order of destruction leaves a dangling current world.

#include <algorithm>
#include <vector>

#include "engine/core/World.h"

namespace engine {
namespace {
// Live worlds, the one made or run last at the back.
std::vector<World*>& Live() {
    static std::vector<World*> worlds;
    return worlds;
}
// Worlds running callbacks now, the innermost at the back.
std::vector<World*>& Running() {
    static std::vector<World*> worlds;
    return worlds;
}
// What the two lists say, kept at hand: components ask for it every frame.
World* gCurrent = nullptr;

void Refresh() {
    if (!Running().empty())
        gCurrent = Running().back();
    else
        gCurrent = Live().empty() ? nullptr : Live().back();
}
}  // namespace

World* World::Current() { return gCurrent; }

void World::Join() {
    Live().push_back(this);
    Refresh();
}

void World::Leave() {
    std::erase(Live(), this);
    std::erase(Running(), this);
    Refresh();
}

World::Scope::Scope(World& world) : world_(world) {
    Running().push_back(&world);
    gCurrent = &world;
}

World::Scope::~Scope() {
    auto& running = Running();
    auto it = std::find(running.rbegin(), running.rend(), &world_);
    if (it != running.rend()) running.erase(std::next(it).base());
    if (running.empty()) {
        // Between frames the world that ran last stays current.
        auto& live = Live();
        auto self = std::find(live.begin(), live.end(), &world_);
        if (self != live.end() && self + 1 != live.end()) std::rotate(self, self + 1, live.end());
    }
    Refresh();
}

}  // namespace engine
