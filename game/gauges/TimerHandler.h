#pragma once
// The countdown: whole seconds of game time, shown in a label that turns red and grows in the
// last five seconds; reports once when it lands on 0, then hides itself.

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"

namespace game {

using TimeUpEvent = engine::Event<>;

class TimerHandler final : public engine::Component {
public:
    STARLANE_COMPONENT(TimerHandler);

    TimeUpEvent onTimeUp;
    engine::Ref<engine::Text> timerText;
    int seconds = 0;                               // seconds left
    engine::Ref<engine::AudioSource> audioSource;  // the one on this object, taken at start
    engine::ClipRef timeOutAudio;

    void Activate(int seconds);
    void DeActivate();
    void StartCountDown();  // repeating "CountDown"

    static void Describe(engine::ComponentType<TimerHandler>& t);

protected:
    void OnStarted() override;

private:
    void CountDown();
};

}  // namespace game
