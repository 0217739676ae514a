// The main menu and the settings panel from their templates: the click before every choice, the
// video's reward without one, start values read from the mixers and the engine, the sliders
// writing dB as they are, the quality switching at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/render/QualitySettings.h"
#include "game/ui/MainMenuHandler.h"
#include "game/ui/RewardedAdButton.h"
#include "game/ui/SettingsMenu.h"
#include "tests/game_ui/PanelWorld.h"

namespace {

using Journal = std::vector<std::string>;

// Opens the two menus with journal callbacks and reaches the mixer groups and the controls by name
// or path, so a test can change one side and read the other.
class MenuPanels : public test::PanelWorld {
protected:
    // The quality level is static and outlives the test's world, so a level set here would carry
    // over into later tests.
    ~MenuPanels() override { engine::QualitySettings::Reset(); }

    void OpenMainMenu() {
        Open<game::MainMenuHandler>("MainMenu")
            .Activate(Note("play"), Note("planets"), Note("jets"), Note("settings"), Note("sound"),
                      Note("adFinish"));
        Frames(1);
    }
    void OpenSettings() {
        Open<game::SettingsMenu>("SettingsMenu").Activate(Note("back"), Note("sound"));
        Frames(1);
    }
    float Volume(const char* group) {
        // A start value that matches none of the expected volumes, so a read that leaves it
        // untouched cannot pass a comparison by chance.
        float v = 999;
        EXPECT_TRUE(world.GetSubsystem<engine::AudioSystem>().FindGroup(group)->GetFloat("volume", v));
        return v;
    }
    void SetVolume(const char* group, float v) {
        world.GetSubsystem<engine::AudioSystem>().FindGroup(group)->SetFloat("volume", v);
    }
    engine::Slider& SliderAt(const std::string& path) {
        // The reference is good only while the panel exists; fetch it again after closing and
        // reopening.
        return *world.FindPath(path)->GetComponent<engine::Slider>();
    }
    engine::Dropdown& DropdownAt(const std::string& path) {
        return *world.FindPath(path)->GetComponent<engine::Dropdown>();
    }
    void Set(const std::string& path, double value) {
        std::string error;
        // Goes through the pointer code instead of setting the control directly, so the panel's
        // own change handling runs. For a dropdown the value is the index of the option.
        EXPECT_TRUE(engine::PointerSetValue(world, path, value, &error)) << error;
        Frames(1);
    }
};

TEST_F(MenuPanels, EveryMenuChoicePlaysTheClickFirstAndPlayAndSettingsHideTheMenu) {
    struct Case {
        const char* button;
        const char* action;
        bool hides;
    } cases[] = {{"Play", "play", true},
                 {"Planets", "planets", false},
                 {"Jets", "jets", false},
                 {"Settings", "settings", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenMainMenu();
        Click(std::string("Canvas/MainMenu/") + c.button);
        EXPECT_EQ(Take(), (Journal{"sound", c.action}));
        EXPECT_EQ(Active("Canvas/MainMenu"), !c.hides);
        EXPECT_TRUE(Exists("Canvas/MainMenu")) << "the menu is hidden at most, never closed";
        // No choice closes the menu, so it is destroyed here; otherwise the next round would open
        // a second one under the same path.
        world.Destroy(world.FindPath("Canvas/MainMenu"));
        Frames(1);
    }
}

TEST_F(MenuPanels, TheMenusVideoRewardComesWithoutASound) {
    OpenMainMenu();
    world.FindPath("Canvas/MainMenu/Video")
        ->GetComponent<game::RewardedAdButton>()
        ->OnAdFinish("rewardedVideo", engine::ShowResult::Finished);
    // Taken without running a frame: the callback runs inside OnAdFinish.
    EXPECT_EQ(Take(), Journal{"adFinish"});
    EXPECT_TRUE(Active("Canvas/MainMenu"));
}

TEST_F(MenuPanels, SettingsOpenOnTheMixersVolumesNotTheTemplates) {
    // Set before the panel opens and different from each other, so a slider showing its template's
    // value or the other group's volume fails.
    SetVolume("Music", -20);
    SetVolume("Effects", -6.5f);
    OpenSettings();
    EXPECT_FLOAT_EQ(SliderAt("Canvas/SettingsMenu/Music").value(), -20);
    EXPECT_FLOAT_EQ(SliderAt("Canvas/SettingsMenu/Effects").value(), -6.5f);
    EXPECT_FLOAT_EQ(Volume("Music"), -20) << "reading the start values writes them back unchanged";
    EXPECT_TRUE(Take().empty());
}

TEST_F(MenuPanels, AVolumeMovedToMinusTwentyIsThereWhenSettingsOpenAgain) {
    OpenSettings();
    EXPECT_FLOAT_EQ(SliderAt("Canvas/SettingsMenu/Music").value(), 0) << "the mixer's default";
    Set("Canvas/SettingsMenu/Music", -20);
    EXPECT_FLOAT_EQ(Volume("Music"), -20) << "the slider's value is the mixer's dB, as it is";
    Set("Canvas/SettingsMenu/Effects", -35.25);
    EXPECT_FLOAT_EQ(Volume("Effects"), -35.25f);
    // Moving the Effects slider must leave the Music group alone.
    EXPECT_FLOAT_EQ(Volume("Music"), -20);
    Click("Canvas/SettingsMenu/Back");
    EXPECT_EQ(Take(), (Journal{"sound", "back"}));
    EXPECT_FALSE(Exists("Canvas/SettingsMenu"));

    OpenSettings();
    // Back destroyed the first panel, so these sliders are new and can only have their values from
    // the mixer groups.
    EXPECT_FLOAT_EQ(SliderAt("Canvas/SettingsMenu/Music").value(), -20);
    EXPECT_FLOAT_EQ(SliderAt("Canvas/SettingsMenu/Effects").value(), -35.25f);
}

TEST_F(MenuPanels, TheQualityDropdownListsTheLevelsAndSwitchesAtOnce) {
    // The level is also the index in the list of names, so the dropdown must open on entry 4 with
    // that name as its caption.
    engine::QualitySettings::SetQualityLevel(4);
    OpenSettings();
    engine::Dropdown& quality = DropdownAt("Canvas/SettingsMenu/Quality");
    EXPECT_EQ(quality.options(), engine::QualitySettings::names());
    EXPECT_EQ(quality.value(), 4);
    EXPECT_EQ(TextAt("Canvas/SettingsMenu/Quality/Caption"), engine::QualitySettings::names()[4]);
    Set("Canvas/SettingsMenu/Quality", 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0) << "before the panel is closed";
    EXPECT_TRUE(Exists("Canvas/SettingsMenu"));
}

}  // namespace
