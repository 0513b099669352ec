#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace engine {
class AudioSource;
class CharacterController;
class Input;
class Text;
class UiSystem;
} // namespace engine

namespace game {

class FirstPersonAnimate;
class FirstPersonCameraLook;
class FirstPersonPlayer;
class GameManager;
class ShowMessage;
class UISkillsAndAttributes;
class WeaponMeleeAnimate;
class WeaponRangedAnimate;

// The in-game canvas's manager on "_UICanvasGame": the references to the HUD pieces, the pause
// menu, the quest pop-up, the loading screen and the view buttons, and the operations the
// canvas's buttons and animation events are bound to: pause and resume, game time, the music's
// mute, the quest pop-up and the selected element.
//
// A pause does not stop time: the time scale goes to 0.0001, so timed sequences stretch rather
// than freeze.
class UIManager final : public engine::Component {
public:
    // The time scale while the pause menu is open, and what the pause menu's button closes it to.
    static constexpr float kPausedTimeScale = 0.0001f;
    // How long the pause menu stays after Continue: the click that pressed it is over before the
    // weapon listens to the mouse again.
    static constexpr float kResumeDelay = 0.2f;

    // Plays the quest pop-up's sound.
    engine::Ref<engine::AudioSource> uiAs;
    // The click of the menu buttons.
    engine::Ref<engine::AudioSource> buttonSound;
    // The music player's source, found when the canvas is created; silent while paused.
    engine::Ref<engine::AudioSource> MusicSwitch;
    // The loading screen: hidden at set-up, shown by the level exit; its child "Gates_alpha"
    // is the gates picture over it.
    engine::Ref<engine::Node> loading;
    bool disableUi = false;
    std::vector<engine::Ref<engine::Node>> componentsToDisable;
    // Set by a cinematic that hides the HUD.
    bool disableUiCinematic = false;
    engine::Ref<engine::Node> healthUI;
    // The health bar shown during the immortality after a resurrection.
    engine::Ref<engine::Node> ImmortalityHealthbar;
    engine::Ref<engine::Node> crosshairUI;
    // The node carrying the player's inventory.
    engine::Ref<engine::Node> inventoryUI;
    // The pause menu, with "PauseBar/BtnContinue" and "QuitDialog" below it.
    engine::Ref<engine::Node> pauseUI;
    engine::Ref<engine::Node> blackscreenUI;
    // The HUD's buttons to the third-person view and back; the one for the view not showing is
    // shown. The first has an attention animation until the player has tried it.
    engine::Ref<engine::Node> TpButtonOn;
    engine::Ref<engine::Node> TpButtonOff;
    // The character sheet.
    engine::Ref<UISkillsAndAttributes> uISkillsAndAttributes;
    engine::AudioClip questPopupSfx;
    // The quest pop-up, with its button "BtnContinue", and its four texts.
    engine::Ref<engine::Node> questPopupWindow;
    engine::Ref<engine::Text> questStatus;
    engine::Ref<engine::Text> questName;
    engine::Ref<engine::Text> questDate;
    engine::Ref<engine::Text> questDescripton;
    // Control hints for books and conversations.
    engine::Ref<engine::Node> bookKeyboard;
    engine::Ref<engine::Node> bookGamepad;
    engine::Ref<engine::Node> conversationKeyboard;
    engine::Ref<engine::Node> conversationGamepad;
    engine::Color whiteAlpha{1, 1, 1, 0};

    // Opens the pause menu: the click, time almost stopped, the music silent.
    void ButtonPausePress();
    // The same from the pause button or key: the menu's Continue button also takes the focus, so
    // the keyboard and the controller start there.
    void pauseGame();
    void StopTime();
    void ResetTime();
    void SpeedUpTime(float multiplier);
    void ResetMusic();
    void playClickMenu();
    // Time runs again at once; the pause menu and the quest pop-up close a moment later.
    void ContinueGame();
    void TpModeTriedChecker();
    void QuestInfoWindowPopup(std::string qState, std::string qName, std::string qDate,
                              std::string qDesc);
    void SetActiveUIElement(engine::Node& element);

    bool pauseMenuOpen() const;
    // Gives the focus back to the pause menu's Continue button when the menu is open (a screen
    // opened over it closed).
    void focusPauseMenu();
    // The number of `componentsToDisable`, counted when the canvas was created.
    int uisEnabledCount() const { return uisEnabled; }

    // Shows the view button for the view not showing: at the start by the stored choice, and
    // whenever the view changes, by the key as well as by the buttons.
    void showViewButtons(bool thirdPerson);

    // The inventory keeps the carried items from the start of the level, so its node is woken
    // even when the content leaves it inactive.
    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<UIManager>& s);

private:
    // Closes the quest pop-up and the pause menu (its quit dialog first); time runs again.
    void DelayTheFireOfUI();
    void setMusicVolume(float volume);
    void select(engine::Node* element);
    void findPlayerParts();

    int uisEnabled = 0;
    engine::Ref<engine::Node> playerGo;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<FirstPersonPlayer> fpsController;
    engine::Ref<FirstPersonCameraLook> fpsCamLook;
    engine::Ref<FirstPersonAnimate> fpAnimate;
    engine::Ref<WeaponMeleeAnimate> wepAnimate;
    engine::Ref<WeaponRangedAnimate> wepRangeAnimate;
    engine::Ref<engine::CharacterController> controller;
    engine::Ref<GameManager> gameManager;

    const engine::Input* input_ = nullptr;
    engine::UiSystem* ui_ = nullptr;
};

} // namespace game
