#pragma once
// The game's own video offer, in place of an ad network: a full-screen overlay from the
// template "VideoOffer" (an animated card presenting a planet, a countdown of about five
// seconds of real time, a skip button at "VideoOffer/Skip"), finished when the countdown ends,
// skipped when skipped. It becomes ready a short while after initialisation and again after each
// show. All of it runs on the frame's unscaled time, so a headless run is reproducible.
//
// Modes, for tests and for players who want no offers:
//   ready  (default) as above
//   late   ready only 10 s after initialisation and after each show
//   never  never ready; a show fails
//   fail   ready, but every show fails
//   skip   ready, but every show is skipped at once, with no overlay

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;
class VideoOfferScreen;

enum class LocalAdMode { Ready, Late, Never, Fail, Skip };

std::optional<LocalAdMode> ParseLocalAdMode(std::string_view name);
const char* LocalAdModeName(LocalAdMode mode);
// "ready|late|never|fail|skip"
std::string LocalAdModeNames();

struct LocalAdOptions {
    LocalAdMode mode = LocalAdMode::Ready;
    float readyDelay = 1.5f;  // seconds after initialisation, and after each show
    float lateDelay = 10;     // the same in the late mode
    std::string overlayTemplate = "VideoOffer";
};

class LocalAdNetwork final : public AdNetwork {
public:
    explicit LocalAdNetwork(LocalAdOptions options = {});
    ~LocalAdNetwork() override;

    void Initialize(const std::string& gameId, bool testMode, AdEvents& events) override;
    bool IsReady(const std::string& placement) override;
    void Show(const std::string& placement) override;
    void Tick(World& world, float realSeconds) override;

    const LocalAdOptions& options() const { return options_; }
    bool showing() const { return showing_ || !pending_.empty(); }
    int shows() const { return shows_; }

private:
    void Know(const std::string& placement);
    void Open(World& world);
    void Close(ShowResult result, const std::string& why = {});
    void Rest();  // not ready until the delay of the mode has passed
    float Delay() const;

    LocalAdOptions options_;
    AdEvents* events_ = nullptr;
    bool testMode_ = false;
    double clock_ = 0;  // real seconds since initialisation
    double readyAt_ = 0;
    bool ready_ = false;
    bool showing_ = false;
    std::string pending_;    // a show asked for, opened at the next tick
    std::string placement_;  // the one showing
    Ref<Object> overlay_;
    Ref<VideoOfferScreen> screen_;
    std::vector<std::string> placements_;  // those the game has asked about, in order
    int shows_ = 0;
};

}  // namespace engine
