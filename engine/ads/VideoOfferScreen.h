#pragma once
// The local network's video: on the root of the "VideoOffer" template. One of its offer cards
// slides in, a countdown of `seconds` of real time runs down with a progress bar, and the skip
// button (bound to Skip in the template) ends it early; the card's picture breathes meanwhile. It only
// reports its result; the network closes it.

#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdListener.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRect.h"

namespace engine {

class VideoOfferScreen final : public Component {
public:
    STARLANE_COMPONENT(VideoOfferScreen);

    float seconds = 5;        // real time until the reward
    Ref<Text> countdownText;  // shows countdownFormat with "{}" as whole seconds left
    std::string countdownFormat = "{}";
    Ref<Image> progressBar;           // fills as the time runs
    std::vector<Ref<Object>> offers;  // one card is shown per video, in turn
    Ref<Object> testBadge;            // shown for test videos
    float slideSeconds = 0.45f;       // the card's slide in, from slideFrom to its place
    Vec2 slideFrom{0, -700};
    std::string pictureChild = "Picture";  // a child of each card that breathes while it shows
    float pulse = 0.04f;                   // of its size, each way
    float pulseSeconds = 2.5f;

    // Which card (taken modulo their number) and whether this is a test video.
    void Present(int offer, bool test);
    void Skip();
    // Set once the countdown has run out or the player skipped.
    std::optional<ShowResult> result() const { return result_; }
    float elapsed() const { return elapsed_; }

    static void Describe(ComponentType<VideoOfferScreen>& t);

protected:
    // The keys are the video's while it shows, as a full-screen ad's would be.
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate() override;

private:
    void Refresh();

    float elapsed_ = 0;
    int offer_ = 0;
    Vec2 restPosition_{0, 0};
    bool placed_ = false;
    std::optional<ShowResult> result_;
};

}  // namespace engine
