#pragma once
// A scene being loaded in the background: parsed and built over several frames, switched to at
// the end of the frame in which it is done, if activation is allowed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

class Object;
class SceneBuilder;
class World;

class AsyncSceneLoad {
public:
    AsyncSceneLoad(World& world, std::string name);
    ~AsyncSceneLoad();

    const std::string& sceneName() const { return name_; }
    // 0 to 0.9 while building, 0.9 when built and waiting for activation, 1 once switched.
    float progress() const;
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    bool allowSceneActivation = true;
    // Allows activation and does all the remaining work in the next step, so the scene switches
    // at the end of this frame, as a synchronous load would.
    void FinishNow();

private:
    friend class World;
    // One step of work per frame (all of it once hurried); true once the world switched or the
    // load failed.
    bool Step();
    bool Work();  // one piece of building; true once everything is built

    World& world_;
    std::string name_;
    Json doc_;
    bool parsed_ = false;
    std::size_t next_ = 0;
    std::size_t total_ = 0;
    std::vector<std::unique_ptr<Object>> built_;
    std::unique_ptr<SceneBuilder> builder_;
    bool finished_ = false;
    bool done_ = false;
    bool hurried_ = false;
    std::string error_;
};

}  // namespace engine
