/*
 * Plays the video offer as a small state machine driven by Tick: resting until a delay has passed,
 * ready, pending after Show, showing, then resting again. In the modes that use the overlay, Show
 * only notes the placement and the next Tick opens it, because creating it needs the World that
 * Tick receives. Tick then polls the screen for a result, and Close removes the overlay, reports
 * the outcome and starts the delay afresh.
 */
#include "engine/ads/LocalAdNetwork.h"

#include <algorithm>
#include <array>

#include "engine/ads/VideoOfferScreen.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Indexed by the value of LocalAdMode in both directions, so the order must match the enum: "skip"
// at index 4 is LocalAdMode::Skip.
constexpr std::array<const char*, 5> kModeNames = {"ready", "late", "never", "fail", "skip"};
}

std::optional<LocalAdMode> ParseLocalAdMode(std::string_view name) {
    for (std::size_t i = 0; i < kModeNames.size(); ++i)
        if (name == kModeNames[i]) return static_cast<LocalAdMode>(i);
    return std::nullopt;
}

const char* LocalAdModeName(LocalAdMode mode) { return kModeNames[static_cast<std::size_t>(mode)]; }

std::string LocalAdModeNames() {
    std::string out;
    for (const char* n : kModeNames) out += (out.empty() ? "" : "|") + std::string(n);
    return out;
}

LocalAdNetwork::LocalAdNetwork(LocalAdOptions options) : options_(std::move(options)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

float LocalAdNetwork::Delay() const {
    return options_.mode == LocalAdMode::Late ? options_.lateDelay : options_.readyDelay;
}

void LocalAdNetwork::Rest() {
    ready_ = false;
    // With the default delays, a show that ends at clock 20 allows the next from 21.5 in the ready
    // mode and from 30 in the late mode.
    readyAt_ = clock_ + Delay();
}

void LocalAdNetwork::Know(const std::string& placement) {
    if (std::find(placements_.begin(), placements_.end(), placement) == placements_.end())
        placements_.push_back(placement);
}

void LocalAdNetwork::Initialize(const std::string&, bool testMode, AdEvents& events) {
    events_ = &events;
    testMode_ = testMode;
    clock_ = 0;
    Rest();
}

bool LocalAdNetwork::IsReady(const std::string& placement) {
    Know(placement);
    return ready_;
}

void LocalAdNetwork::Show(const std::string& placement) {
    Know(placement);
    AdEvents* ev = events_;
    if (!ev) return;  // not initialised: there is nobody to tell
    auto fail = [&](const std::string& why) {
        ev->Error(why);
        ev->Finish(placement, ShowResult::Failed);
    };
    // showing() also counts a pending placement, so a second Show before the next Tick is refused
    // instead of overwriting the first.
    if (showing()) return fail("a video is already showing");
    // The never mode ends here each time, since Tick leaves ready_ false in it.
    if (!ready_) return fail("no video is ready for '" + placement + "'");
    ++shows_;
    switch (options_.mode) {
        case LocalAdMode::Fail:
            Rest();
            return fail("the video for '" + placement + "' could not be played");
        case LocalAdMode::Skip:
            Rest();
            ev->Start(placement);
            ev->Finish(placement, ShowResult::Skipped);
            return;
        default:
            ready_ = false;
            pending_ = placement;
    }
}

void LocalAdNetwork::Open(World& world) {
    // Set before anything can fail, because Close names placement_ in its finish report.
    placement_ = pending_;
    pending_.clear();
    showing_ = true;
    try {
        Object* o = world.Instantiate(TemplateRef{options_.overlayTemplate});
        world.MarkPersistent(o);  // a scene change under the video must not cut it short
        overlay_.Reset(o);
        screen_.Reset(o->GetComponent<VideoOfferScreen>());
    } catch (const ContentError& e) {
        Log::Error(std::string("Ads: the video offer cannot be shown: ") + e.what());
        return Close(ShowResult::Failed, "the video offer cannot be shown");
    }
    if (!screen_) {
        Log::Error("Ads: template '" + options_.overlayTemplate + "' has no VideoOfferScreen on its root");
        return Close(ShowResult::Failed, "the video offer cannot be shown");
    }
    // Show has already raised shows_, so the first video presents offer 0.
    screen_->Present(shows_ - 1, testMode_);
    events_->Start(placement_);
}

void LocalAdNetwork::Close(ShowResult result, const std::string& why) {
    // The overlay may already be gone when this runs; the state is still reset and the outcome
    // still reported.
    if (Object* o = overlay_.get(); o && o->world()) o->world()->Destroy(o);
    overlay_.Reset();
    screen_.Reset();
    showing_ = false;
    if (!why.empty()) events_->Error(why);
    events_->Finish(placement_, result);
    Rest();
}

void LocalAdNetwork::Tick(World& world, float realSeconds) {
    if (!events_) return;
    clock_ += realSeconds;
    if (!pending_.empty()) Open(world);
    if (showing_) {
        // The screen vanished before giving a result, so the overlay was destroyed from elsewhere.
        // Without this check the network would stay showing and refuse each later Show.
        if (!screen_) return Close(ShowResult::Failed, "the video offer was closed");
        if (auto result = screen_->result()) return Close(*result);
    }
    if (!ready_ && !showing() && options_.mode != LocalAdMode::Never && clock_ >= readyAt_) {
        ready_ = true;
        // Sent once per rest, since ready_ then stays true until a show uses it up. Only
        // placements named in an earlier IsReady or Show are told.
        for (const std::string& p : placements_) events_->Ready(p);
    }
}

}  // namespace engine
