/*
 * Loads a scene over many Step calls: one parses the file, the following ones build a batch of
 * root objects each, and a last one finishes the builder. The scene switches once that is done and
 * activation is allowed. A content error drops the built objects, is logged and quits the world.
 */
#include "engine/core/AsyncSceneLoad.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneBuilder.h"
#include "engine/core/World.h"

namespace engine {
namespace {
constexpr std::size_t kRootsPerFrame = 16;
}

AsyncSceneLoad::AsyncSceneLoad(World& world, std::string name) : world_(world), name_(std::move(name)) {}
AsyncSceneLoad::~AsyncSceneLoad() = default;

// With 8 of 32 roots built this gives 0.1 + 0.8 * 8 / 32 = 0.3. It rests at 0.9 until the scene
// has switched.
float AsyncSceneLoad::progress() const {
    if (done_) return 1.0f;
    if (!parsed_) return 0.0f;
    if (!finished_ && next_ < total_)
        return 0.1f + 0.8f * static_cast<float>(next_) / static_cast<float>(total_);
    return 0.9f;
}

// Only sets flags; the next Step then repeats Work until everything is built.
void AsyncSceneLoad::FinishNow() {
    allowSceneActivation = true;
    hurried_ = true;
}

// Does one slice and returns true when nothing is left, so calling it again while activation is
// held back is harmless.
bool AsyncSceneLoad::Work() {
    if (!parsed_) {
        std::string file;
        doc_ = SceneBuilder::ReadScene(name_, file);
        total_ = SceneBuilder::SceneObjects(doc_, file).size();
        builder_ = std::make_unique<SceneBuilder>(file, false);
        parsed_ = true;
        return false;
    }
    if (next_ < total_) {
        const Json& objects = doc_["objects"];
        for (std::size_t n = 0; n < kRootsPerFrame && next_ < total_; ++n)
            built_.push_back(builder_->Build(objects[next_++]));
        return false;
    }
    if (!finished_) {
        builder_->Finish();
        finished_ = true;
    }
    return true;
}

// True means the load is over, not that it succeeded.
bool AsyncSceneLoad::Step() {
    if (done_) return true;
    if (failed()) return true;
    try {
        bool built = Work();
        while (hurried_ && !built) built = Work();
        if (!built) return false;
    } catch (const ContentError& e) {
        error_ = e.what();
        built_.clear();
        Log::Error(error_);
        world_.Quit(1);
        return true;
    }
    if (!allowSceneActivation) return false;
    world_.SwitchScene(std::move(built_), name_);
    done_ = true;
    return true;
}

}  // namespace engine
