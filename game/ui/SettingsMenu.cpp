/*
 * Keeps the settings widgets and the engine in step: OnStarted copies the mixer volumes and
 * quality level into the widgets, and the setters carry later changes back. Activate supplies the
 * callbacks that the back button runs before closing.
 */
#include "game/ui/SettingsMenu.h"

#include "engine/render/QualitySettings.h"

namespace game {

namespace {
constexpr const char* kVolume = "volume";
}

void SettingsMenu::Describe(engine::ComponentType<SettingsMenu>& t) {
    t.field("qualityDropDown", &SettingsMenu::qualityDropDown)
        .field("musicSlider", &SettingsMenu::musicSlider)
        .field("soundEffectsSlider", &SettingsMenu::soundEffectsSlider)
        .field("musicMixer", &SettingsMenu::musicMixer)
        .field("soundEffectsMixer", &SettingsMenu::soundEffectsMixer)
        .method("OnBackClick", &SettingsMenu::OnBackClick)
        .method("SetMusicVolume", &SettingsMenu::SetMusicVolume)
        .method("SetSoundEffectsVolume", &SettingsMenu::SetSoundEffectsVolume)
        .method("SetQuality", &SettingsMenu::SetQuality);
}

void SettingsMenu::Activate(Action back, Action positiveSound) {
    backAction = std::move(back);
    positiveSoundAction = std::move(positiveSound);
}

void SettingsMenu::OnStarted() {
    // All three widgets are resolved before one is written, so a missing reference throws without
    // leaving the panel half filled.
    engine::Slider& music = Need(musicSlider, *this, "musicSlider");
    engine::Slider& effects = Need(soundEffectsSlider, *this, "soundEffectsSlider");
    engine::Dropdown& quality = Need(qualityDropDown, *this, "qualityDropDown");
    // Through the value-changed bindings this writes the same values back: nothing changes.
    float volume = 0;
    // The condition runs first and fills volume, so a mixer at -20 puts the slider at -20; if the
    // mixer gives no value, the slider goes to 0.
    music.SetValue(musicMixer.GetFloat(kVolume, volume) ? volume : 0);
    volume = 0;
    effects.SetValue(soundEffectsMixer.GetFloat(kVolume, volume) ? volume : 0);
    // Options come before the value, so that the level index has an entry to select.
    if (quality.options().empty()) quality.SetOptions(engine::QualitySettings::names());
    quality.SetValue(engine::QualitySettings::GetQualityLevel());
}

void SettingsMenu::OnBackClick() {
    if (Closing(*this)) return;
    // Sound, back action and close run in this order, and an empty callback stops the rest.
    Run(positiveSoundAction, *this, "positiveSoundAction");
    Run(backAction, *this, "backAction");
    Close(*this);
}

void SettingsMenu::SetMusicVolume(float volume) { musicMixer.SetFloat(kVolume, volume); }

void SettingsMenu::SetSoundEffectsVolume(float volume) { soundEffectsMixer.SetFloat(kVolume, volume); }

void SettingsMenu::SetQuality(int qualityIndex) { engine::QualitySettings::SetQualityLevel(qualityIndex); }

}  // namespace game
