#pragma once
// What the rewarded-video service reports to the game, on the main thread between frames.

#include <string>

namespace engine {

enum class ShowResult { Failed, Skipped, Finished };

const char* ShowResultName(ShowResult result);

// Registered with AdService::AddListener; a listener that is a component (or any Trackable) and
// has been destroyed is skipped.
class AdListener {
public:
    virtual ~AdListener() = default;
    // A video of that placement can be shown now.
    virtual void OnAdReady(const std::string& placement) = 0;
    virtual void OnAdStart(const std::string& placement) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdFinish(const std::string& placement, ShowResult result) = 0;
};

}  // namespace engine
