#pragma once
// The settings panel: music and effects volumes and the graphics quality level. The sliders'
// and the dropdown's value-changed lists are bound in the template to SetMusicVolume,
// SetSoundEffectsVolume and SetQuality; a slider's value is the mixer's "volume" in dB as it is.
// When it opens it reads its start values from the mixers and the engine, not from the template.

#include "engine/audio/MixerGroupRef.h"
#include "engine/core/Component.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "game/ui/PanelAction.h"

namespace game {

class SettingsMenu final : public engine::Component {
public:
    STARLANE_COMPONENT(SettingsMenu);

    // One entry per quality level in the engine's order; left empty in the template, the
    // engine's level names are filled in.
    engine::Ref<engine::Dropdown> qualityDropDown;
    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::Slider> soundEffectsSlider;
    engine::MixerGroupRef musicMixer;
    engine::MixerGroupRef soundEffectsMixer;

    void Activate(Action backAction, Action positiveSoundAction);
    void OnBackClick();
    void SetMusicVolume(float volume);
    void SetSoundEffectsVolume(float volume);
    void SetQuality(int qualityIndex);

    static void Describe(engine::ComponentType<SettingsMenu>& t);

protected:
    void OnStarted() override;

private:
    Action backAction;
    Action positiveSoundAction;
};

}  // namespace game
