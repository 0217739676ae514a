#pragma once
// The rewarded-video service of a world: initialise, ask whether a placement is ready, show it,
// and the listeners' ready, start, error and finish callbacks, delivered on the main thread at
// the start of a frame (before any component runs) in the order the network reported them.
//
// It lives as long as the world, across scene changes. Without SetNetwork it uses the local
// network in its "ready" mode.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class AdService final : public Subsystem {
public:
    explicit AdService(World& world);
    ~AdService() override;

    static AdService& Of(World& world);

    // Before the first Initialize; later the network in use stays.
    void SetNetwork(std::unique_ptr<AdNetwork> network);
    AdNetwork& network() { return *network_; }

    // The first call starts the network; further calls with the same values do nothing (every
    // video button calls it), and other values are logged once and ignored.
    void Initialize(std::string_view gameId, bool testMode);
    bool initialized() const { return initialized_; }
    bool IsReady(std::string_view placement);
    void Show(std::string_view placement);

    // Each listener once; it keeps receiving the callbacks until removed or destroyed.
    void AddListener(AdListener* listener);
    void RemoveListener(AdListener* listener);
    std::size_t listenerCount() const { return listeners_.size(); }

    void BeginFrame(World& world) override;

private:
    struct Entry {
        AdListener* listener;
        std::weak_ptr<char> alive;
        bool tracked;
    };
    void Deliver(const AdEvents::Event& e);

    World& world_;
    std::unique_ptr<AdNetwork> network_;
    AdEvents events_;
    std::vector<Entry> listeners_;
    bool initialized_ = false;
    bool warnedOtherValues_ = false;
    std::string gameId_;
    bool testMode_ = false;
};

}  // namespace engine
