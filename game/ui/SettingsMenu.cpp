/*
 * Keeps the volume sliders, the mixer groups and the stored settings in step, and hands button
 * presses on to the game-services reporter and the controls screen. start() shows the stored
 * factors on the sliders; later moves arrive through SetVolumeMusic and SetVolumeSfx, which share
 * setVolume() to change the sound and store the choice. The reporter settled on in start() is the
 * one the Manual methods call afterwards. Opening and closing the screen moves the focus.
 */
#include "game/ui/SettingsMenu.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/Decibels.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/VolumeChecker.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/StoredKeys.h"
#include "game/services/AchievementsGoogle.h"
#include "game/ui/ControlsMenu.h"
#include "game/ui/UIManager.h"

namespace game {

void SettingsMenu::start() {
    showStored(SliderMusic.get(), keys::kMusicFactor);
    showStored(SliderSFX.get(), keys::kSfxFactor);
    // Assigned only when one is found, so a reporter wired in by the content is kept when the
    // search comes back empty.
    if (AchievementsGoogle* found = findReporter()) {
        AchievementsObject = found;
    }
    const AchievementsGoogle* reporter = AchievementsObject.get();
    // Read once, at set-up: a player already signed in gets the achievements list in place of the
    // connect button.
    if (reporter && reporter->isConnectedToGooglePlayServices) {
        if (engine::Node* connect = GoogleConnectButton.get()) {
            connect->setActive(false);
        }
        if (engine::Node* list = AchievementsButton.get()) {
            list->setActive(true);
        }
    }
}

void SettingsMenu::onEnable() {
    engine::UiSystem* ui = engine().service<engine::UiSystem>();
    if (engine::Slider* first = SliderMusic.get(); ui && first) {
        ui->setSelected(&first->node());
    }
}

void SettingsMenu::onDisable() {
    Level* level = Level::of(*this);
    // focusPauseMenu() checks for itself that the pause menu is open, so no such check is needed
    // here.
    if (UIManager* manager = level ? level->uiManager() : nullptr) {
        manager->focusPauseMenu();
    }
}

// Shown without acting on it: the value is already what the store holds. A factor not chosen
// yet shows as the one the level's volume set-up gives it.
void SettingsMenu::showStored(engine::Slider* slider, std::string_view key) {
    if (!slider) {
        return;
    }
    const float stored = settings().getFloat(key);
    // A notifying set would run the slider's handler and store the default as if the player had
    // picked it. Zero stands for no choice and gives kFirstFactor, while a stored 0.4 shows as
    // 0.4.
    slider->setValueWithoutNotify(stored == 0.0f ? VolumeChecker::kFirstFactor : stored);
}

AchievementsGoogle* SettingsMenu::findReporter() const {
    engine::Node* at = nullptr;
    if (Level* level = Level::of(*this)) {
        // The level's answer is final: if it has no node for the role, the search by path is not
        // tried.
        at = level->role(LevelRole::Achievements);
    } else {
        at = scene().find(paths::kAchievements);
    }
    return at ? at->getComponent<AchievementsGoogle>() : nullptr;
}

// A screen without a reporter leaves its buttons dead rather than reach for one.
void SettingsMenu::ManualConnectGoogle() {
    if (AchievementsGoogle* reporter = AchievementsObject.get()) {
        reporter->ConnectButtonScript();
    }
}

void SettingsMenu::ManualAchievements() {
    if (AchievementsGoogle* reporter = AchievementsObject.get()) {
        reporter->AchievementsButton();
    }
}

void SettingsMenu::SetVolumeMusic(float volumeMusic) {
    setVolume(AudioMixerMusic, volumeMusic, SliderMusic.get(), keys::kMusicFactor);
}

void SettingsMenu::SetVolumeSfx(float volumeSfx) {
    setVolume(AudioMixerSFX, volumeSfx, SliderSFX.get(), keys::kSfxFactor);
}

void SettingsMenu::setVolume(const engine::AudioMixerGroupRef& group, float factor,
                             const engine::Slider* slider, std::string_view key) {
    engine::Audio* audio = engine().service<engine::Audio>();
    // Without an audio service or a matching group the sound stays as it is, but the choice is
    // still stored below.
    if (engine::AudioMixerGroup* mixerGroup = audio ? audio->group(group) : nullptr) {
        mixerGroup->setFloat(engine::AudioMixerGroup::kVolume, engine::decibelsFromFactor(factor));
    }
    // The store takes the slider's own position when a slider is wired, and the passed factor
    // otherwise. It is kept as a factor, not in decibels, because showStored() puts it straight
    // back on the slider.
    settings().setFloat(key, slider ? slider->value() : factor);
}

void SettingsMenu::OpenControls() {
    Level* level = Level::of(*this);
    if (engine::Node* controls = level ? level->hud(HudPart::ControlsScreen) : nullptr) {
        if (ControlsMenu* menu = controls->getComponent<ControlsMenu>()) {
            // Show() is preferred because it lets the menu open itself; a node without the
            // component is just switched on.
            menu->Show();
        } else {
            controls->setActive(true);
        }
        return;
    }
    if (!toldNoControls_) {
        toldNoControls_ = true;
        // The paths are turned into strings first because a string view cannot be joined to text
        // with +.
        log().warning("The settings screen has no controls screen to show: there is no " +
                      std::string(paths::kCanvas) + "/" + std::string(paths::kControls) +
                      " in this level.");
    }
}

// The operations are registered by string, apart from their C++ names, so renaming a method does
// not rename what is registered.
void SettingsMenu::describe(engine::Schema<SettingsMenu>& s) {
    s.field<&SettingsMenu::AudioMixerMusic>()
        .field<&SettingsMenu::AudioMixerSFX>()
        .field<&SettingsMenu::SliderMusic>()
        .field<&SettingsMenu::SliderSFX>()
        .field<&SettingsMenu::AchievementsObject>()
        .field<&SettingsMenu::GoogleConnectButton>()
        .field<&SettingsMenu::AchievementsButton>()
        .op("ManualConnectGoogle", &SettingsMenu::ManualConnectGoogle)
        .op("ManualAchievements", &SettingsMenu::ManualAchievements)
        .op("SetVolumeMusic", &SettingsMenu::SetVolumeMusic)
        .op("SetVolumeSfx", &SettingsMenu::SetVolumeSfx)
        .op("OpenControls", &SettingsMenu::OpenControls);
}

} // namespace game
