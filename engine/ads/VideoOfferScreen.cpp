/*
 * Runs the countdown of the video offer and animates its card. Present picks the card and sets the
 * clock to zero, OnUpdate adds real time to it, and Refresh works out the text, bar, pulse and
 * slide afresh from elapsed_, so the motion does not depend on the frame rate. The first result
 * set, by Skip or by the countdown, stands and stops further updates.
 */
#include "engine/ads/VideoOfferScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void VideoOfferScreen::Describe(ComponentType<VideoOfferScreen>& t) {
    t.field("seconds", &VideoOfferScreen::seconds)
        .field("countdownText", &VideoOfferScreen::countdownText)
        .field("countdownFormat", &VideoOfferScreen::countdownFormat)
        .field("progressBar", &VideoOfferScreen::progressBar)
        .field("offers", &VideoOfferScreen::offers)
        .field("testBadge", &VideoOfferScreen::testBadge)
        .field("slideSeconds", &VideoOfferScreen::slideSeconds)
        .field("slideFrom", &VideoOfferScreen::slideFrom)
        .field("pictureChild", &VideoOfferScreen::pictureChild)
        .field("pulse", &VideoOfferScreen::pulse)
        .field("pulseSeconds", &VideoOfferScreen::pulseSeconds)
        .method("Skip", &VideoOfferScreen::Skip);
}

void VideoOfferScreen::Present(int offer, bool test) {
    // Offer 4 with three cards gives card 1. The empty case is split off to avoid a modulo by
    // zero.
    offer_ = offers.empty() ? 0 : offer % static_cast<int>(offers.size());
    for (std::size_t i = 0; i < offers.size(); ++i)
        if (Object* o = offers[i].get()) o->SetActive(static_cast<int>(i) == offer_);
    if (Object* badge = testBadge.get()) badge->SetActive(test);
    elapsed_ = 0;
    Refresh();
}

void VideoOfferScreen::Skip() {
    if (!result_) result_ = ShowResult::Skipped;
}

void VideoOfferScreen::OnEnabled() { world().input().OverlayShown(); }

void VideoOfferScreen::OnDisabled() { world().input().OverlayGone(); }

void VideoOfferScreen::OnUpdate() {
    if (result_) return;
    // Real time: a video plays on while the game is paused or slowed.
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= seconds) result_ = ShowResult::Finished;
    // Also runs in the frame that finishes, so the display ends on 0 with a full bar.
    Refresh();
}

void VideoOfferScreen::Refresh() {
    float left = std::max(0.0f, seconds - elapsed_);
    if (Text* t = countdownText.get()) {
        // Rounded up, so 4.2 seconds left reads 5 and 0 appears only when the time is up.
        std::string n = std::to_string(static_cast<int>(std::ceil(left)));
        std::string s = countdownFormat;
        auto at = s.find("{}");
        t->text = at == std::string::npos ? s : s.replace(at, 2, n);
    }
    if (Image* bar = progressBar.get())
        bar->SetFillAmount(seconds > 0 ? std::min(1.0f, elapsed_ / seconds) : 1);
    if (offers.empty()) return;
    Object* card = offers[static_cast<std::size_t>(offer_)].get();
    if (Object* picture = card ? card->FindChild(pictureChild) : nullptr) {
        // With the defaults the scale swings between 0.96 and 1.04, reaching 1.04 first at 0.625
        // s.
        float k = pulseSeconds > 0 ? 1 + pulse * std::sin(2 * kPi * elapsed_ / pulseSeconds) : 1;
        picture->SetLocalScale({k, k, 1});
    }
    UIRect* rect = card ? card->GetComponent<UIRect>() : nullptr;
    if (!rect) return;
    // The card's own place must be read once, before the first write below, or the slide would aim
    // at a position it had set itself.
    if (!placed_) {
        restPosition_ = rect->anchoredPosition;
        placed_ = true;
    }
    float t = slideSeconds > 0 ? std::min(1.0f, elapsed_ / slideSeconds) : 1;
    // Fast at first, then settling: halfway through the time (t = 0.5) the card has covered 0.875
    // of the way.
    float ease = 1 - (1 - t) * (1 - t) * (1 - t);
    rect->anchoredPosition = slideFrom + (restPosition_ - slideFrom) * ease;
}

}  // namespace engine
