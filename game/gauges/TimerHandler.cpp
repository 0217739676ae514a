/*
 * Counts whole seconds down through the repeating CountDown, which updates the label and, near the
 * end, the warning. Activate sets the number and resets the look, and StartCountDown must follow
 * to set it running.
 */
#include "game/gauges/TimerHandler.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

namespace {
constexpr engine::Colour kGreen{0, 1, 0, 1};
constexpr engine::Colour kRed{1, 0, 0, 1};
constexpr int kWarningSeconds = 4;  // from here on: red, growing, warning sound
constexpr float kGrowth = 1.3f;
constexpr float kWarningVolume = 0.5f;
}  // namespace

void TimerHandler::Describe(engine::ComponentType<TimerHandler>& t) {
    t.field("timerText", &TimerHandler::timerText)
        .field("timeOutAudio", &TimerHandler::timeOutAudio)
        .timed("CountDown", &TimerHandler::CountDown);
}

void TimerHandler::OnStarted() {
    audioSource.Reset(object().GetComponent<engine::AudioSource>());
    NeedReferences({{timerText, "timerText"}});
    timerText->colour = kGreen;
}

void TimerHandler::Activate(int secondsLeft) {
    NeedReferences({{timerText, "timerText"}});
    engine::Log::Info("Timer Activate");
    seconds = secondsLeft;
    object().SetActive(true);
    timerText->text = std::to_string(seconds);
    timerText->colour = kGreen;
    object().SetLocalScale(engine::vec3::one);
}

void TimerHandler::DeActivate() { object().SetActive(false); }

// The first step comes after a full second, so the starting number stays visible that long.
void TimerHandler::StartCountDown() { InvokeRepeating("CountDown", 1, 1); }

void TimerHandler::CountDown() {
    NeedReferences({{timerText, "timerText"}});
    --seconds;
    timerText->text = std::to_string(seconds);
    // The steps to 4, 3, 2, 1 and 0 pass this line, five in all.
    if (seconds > kWarningSeconds) return;

    // One-shots never count as playing, so this only waits for the source's own clip.
    if (!audioSource->isPlaying()) audioSource->PlayOneShot(timeOutAudio, kWarningVolume);
    timerText->colour = kRed;
    // Multiplies the current scale, so growth compounds: 1.3, 1.69 and so on to about 3.71 at 0.
    // Activate puts it back to one for the next run.
    object().SetLocalScale(object().localScale() * kGrowth);
    if (seconds != 0) return;

    onTimeUp.Raise();
    CancelInvoke();
    DeActivate();
}

}  // namespace game
