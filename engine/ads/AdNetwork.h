#pragma once
// The provider behind the rewarded-video service. The game talks to AdService only; a build puts
// one network behind it: the local one (LocalAdNetwork.h) on the desktop and in tests, a real ad
// network's SDK on a phone. A network may report from any thread: AdEvents queues the reports
// and the service hands them to the listeners on the main thread, between frames.

#include <deque>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/ads/AdListener.h"

namespace engine {

class World;

// Thread-safe queue of a network's reports.
class AdEvents {
public:
    void Ready(std::string_view placement);
    void Start(std::string_view placement);
    void Error(std::string_view message);
    void Finish(std::string_view placement, ShowResult result);

    struct Event {
        enum class Kind { Ready, Start, Error, Finish } kind;
        std::string text;  // placement, or the message of an error
        ShowResult result = ShowResult::Failed;
    };
    // Everything reported so far, oldest first; the queue is left empty.
    std::deque<Event> Take();

private:
    void Push(Event e);
    std::mutex mutex_;
    std::deque<Event> events_;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // Called once, with the game's identifier and whether test videos are wanted; the network
    // keeps events for its reports for as long as it lives.
    virtual void Initialize(const std::string& gameId, bool testMode, AdEvents& events) = 0;
    virtual bool IsReady(const std::string& placement) = 0;
    // The outcome arrives later through events (start, then finish; or error and a failed finish).
    virtual void Show(const std::string& placement) = 0;
    // Once per frame on the main thread, before the reports are handed out, with the frame's
    // real (unscaled) time: a network drawn by the game itself runs its screens here.
    virtual void Tick(World& /*world*/, float /*realSeconds*/) {}
};

}  // namespace engine
