/*
 * Queues a network's reports under a mutex and replays them to the listeners once a frame.
 * BeginFrame ticks the network first and drains the queue afterwards, so what the network reports
 * during its tick is heard in the same frame, while a report caused by a callback waits for the
 * next one. Initialize gives the network the queue to write to, and from then on the choice of
 * network is fixed.
 */
#include "engine/ads/AdService.h"

#include <algorithm>

#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

const char* ShowResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "Failed";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Finished:
            return "Finished";
    }
    return "Failed";
}

void AdEvents::Push(Event e) {
    std::lock_guard lock(mutex_);
    events_.push_back(std::move(e));
}
void AdEvents::Ready(std::string_view placement) { Push({Event::Kind::Ready, std::string(placement)}); }
void AdEvents::Start(std::string_view placement) { Push({Event::Kind::Start, std::string(placement)}); }
void AdEvents::Error(std::string_view message) { Push({Event::Kind::Error, std::string(message)}); }
void AdEvents::Finish(std::string_view placement, ShowResult result) {
    Push({Event::Kind::Finish, std::string(placement), result});
}
std::deque<AdEvents::Event> AdEvents::Take() {
    std::lock_guard lock(mutex_);
    std::deque<Event> out;
    // The swap keeps the lock short: the caller walks the returned queue without holding the
    // mutex, so a listener whose callback makes the network report again can push without
    // deadlocking.
    out.swap(events_);
    return out;
}

AdService::AdService(World& world) : world_(world), network_(std::make_unique<LocalAdNetwork>()) {}
AdService::~AdService() = default;

AdService& AdService::Of(World& world) { return world.GetSubsystem<AdService>(); }

void AdService::SetNetwork(std::unique_ptr<AdNetwork> network) {
    // A network put in after Initialize would never be given the queue. Null is refused because
    // IsReady, Show and BeginFrame dereference network_ unchecked.
    if (initialized_ || !network) return;
    network_ = std::move(network);
}

void AdService::Initialize(std::string_view gameId, bool testMode) {
    if (initialized_) {
        if ((gameId != gameId_ || testMode != testMode_) && !warnedOtherValues_) {
            warnedOtherValues_ = true;
            Log::Info("Ads: already initialised with game " + gameId_ + "; later values ignored");
        }
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    network_->Initialize(gameId_, testMode_, events_);
}

bool AdService::IsReady(std::string_view placement) { return network_->IsReady(std::string(placement)); }

void AdService::Show(std::string_view placement) { network_->Show(std::string(placement)); }

void AdService::AddListener(AdListener* listener) {
    if (!listener) return;
    for (auto& e : listeners_)
        if (e.listener == listener) return;
    Entry e{listener, {}, false};
    // Only a listener that is also Trackable can be noticed as destroyed. One that is not must be
    // taken out with RemoveListener before it dies.
    if (auto* t = dynamic_cast<Trackable*>(listener)) e.alive = t->liveness(), e.tracked = true;
    listeners_.push_back(std::move(e));
}

void AdService::RemoveListener(AdListener* listener) {
    std::erase_if(listeners_, [&](const Entry& e) { return e.listener == listener; });
}

void AdService::BeginFrame(World& world) {
    network_->Tick(world, world.time().unscaledDeltaTime);
    for (const AdEvents::Event& e : events_.Take()) Deliver(e);
}

void AdService::Deliver(const AdEvents::Event& e) {
    // Judged by the weak pointer alone, without touching the listener, whose memory may already be
    // gone.
    std::erase_if(listeners_, [](const Entry& x) { return x.tracked && x.alive.expired(); });
    auto snapshot = listeners_;  // a callback may add or remove listeners
    // The copy settles who hears this event: a listener added by a callback starts with the next
    // event.
    for (const Entry& x : snapshot) {
        if (x.tracked && x.alive.expired()) continue;  // destroyed by an earlier callback
        auto call = [&] {
            switch (e.kind) {
                case AdEvents::Event::Kind::Ready:
                    x.listener->OnAdReady(e.text);
                    break;
                case AdEvents::Event::Kind::Start:
                    x.listener->OnAdStart(e.text);
                    break;
                case AdEvents::Event::Kind::Error:
                    x.listener->OnAdError(e.text);
                    break;
                case AdEvents::Event::Kind::Finish:
                    x.listener->OnAdFinish(e.text, e.result);
                    break;
            }
        };
        // A listener need not be a component; the cast then gives null and the call runs with no
        // component named.
        auto* c = dynamic_cast<Component*>(x.listener);
        world_.RunGuarded(c, "ads", call);
    }
}

}  // namespace engine
