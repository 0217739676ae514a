// The world's scene switching: at once, at the end of a frame, or after a background load.

#include "engine/core/AsyncSceneLoad.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"

namespace engine {

// A background load of the same scene that has not failed is finished instead. Otherwise the name
// waits for RunSceneChange.
void World::LoadScene(std::string name) {
    if (asyncLoad_ && asyncLoad_->sceneName() == name && !asyncLoad_->failed()) {
        asyncLoad_->FinishNow();
        pendingScene_.clear();
        return;
    }
    asyncLoad_.reset();
    pendingScene_ = std::move(name);
}

std::shared_ptr<AsyncSceneLoad> World::LoadSceneAsync(std::string name) {
    pendingScene_.clear();
    asyncLoad_ = std::make_shared<AsyncSceneLoad>(*this, std::move(name));
    return asyncLoad_;
}

void World::LoadSceneNow(const std::string& name) {
    Scope scope(*this);
    // Built before the switch, so a scene that cannot be built leaves the current one in place.
    auto roots = SceneBuilder::BuildScene(name);  // throws before anything changes
    SwitchScene(std::move(roots), name);
}

void World::RunSceneChange() {
    // The local copy keeps the load alive through Step, even if a callback replaces asyncLoad_.
    // The comparison then spares the newer load.
    if (std::shared_ptr<AsyncSceneLoad> load = asyncLoad_) {
        // The arriving scene may start a load of its own.
        if (load->Step() && asyncLoad_ == load) asyncLoad_.reset();
    }
    if (pendingScene_.empty()) return;
    // Emptied before the switch, so a LoadScene made by the arriving scene's callbacks is kept for
    // the next change.
    std::string name = std::exchange(pendingScene_, {});
    try {
        SwitchScene(SceneBuilder::BuildScene(name), name);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        Quit(1);
    }
}

void World::SwitchScene(std::vector<std::unique_ptr<Object>> newRoots, const std::string& name) {
    CompactRoots();
    std::vector<Object*> leaving;
    for (auto& r : roots_)
        if (!r->persistent_) leaving.push_back(r.get());
    for (Object* o : leaving) TearDown(*o);
    // Must come before the old objects are freed, since it reads their components.
    Unlist();
    std::vector<std::unique_ptr<Object>> dead;
    DetachRoots(leaving, dead);
    dead.clear();
    sceneName_ = name;
    std::vector<Object*> arriving;
    for (auto& r : newRoots) {
        arriving.push_back(r.get());
        r->parent_ = nullptr;
        r->Moved();
        AddRoot(std::move(r));
    }
    // Every arriving root is registered before the first is activated, so an OnCreated can find
    // objects from the whole scene.
    for (Object* o : arriving) {
        o->RefreshActive(true);
        Register(*o);
    }
    // An earlier root's callbacks may have deactivated or destroyed this one.
    for (Object* o : arriving)
        if (o->activeInHierarchy_ && !o->destroyPending_) Activate(*o);
    Log::Info("Scene loaded: " + name);
}

}  // namespace engine
