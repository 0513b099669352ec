/*
 * Runs the pause menu, the game's time scale, the music volume and the quest pop-up for the
 * in-game canvas. awake() collects the level's parts, and start() then caches the services, hides
 * the loading screen and sets time running. Pausing goes through ButtonPausePress(), with
 * pauseGame() adding the focus; resuming goes through ContinueGame(), which leaves the closing to
 * a delayed DelayTheFireOfUI(). Most references may be empty, and the methods skip whatever is
 * absent.
 */
#include "game/ui/UIManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/StoredKeys.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/player/FirstPersonAnimate.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/ui/BackButton.h"
#include "game/ui/ShowMessage.h"

#include <utility>

namespace game {

namespace {

// The touch-controls button that opens the pause menu.
constexpr std::string_view kPauseButton = "pauseBtn";

} // namespace

void UIManager::awake() {
    uisEnabled = static_cast<int>(componentsToDisable.size());
    if (engine::Node* inventory = inventoryUI.get(); inventory && !inventory->activeSelf()) {
        inventory->setActive(true);
    }
    // Once the view button has been tried, its animation no longer draws attention, and the colour
    // is set to opaque white since the animator will not be setting it any more.
    if (settings().getInt(keys::kTpModeTried) == 1) {
        if (engine::Node* button = TpButtonOn.get()) {
            if (auto* attention = button->getComponent<engine::Animator>()) {
                attention->setEnabled(false);
            }
            if (auto* image = button->getComponent<engine::Image>()) {
                image->color = engine::Color{1, 1, 1, 1};
            }
        }
    }
    findPlayerParts();
}

// Runs from awake() so that start() can already read the game manager. Without a level nothing is
// looked up, and without a player the parts that hang on it are left as they were.
void UIManager::findPlayerParts() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    gameManager = level->gameManager();
    showMessage = node().getComponentInChildren<ShowMessage>(true);
    if (engine::Node* music = level->musicPlayer()) {
        MusicSwitch = music->getComponent<engine::AudioSource>();
    }
    engine::Node* player = level->player();
    playerGo = player;
    if (!player) {
        return;
    }
    fpsController = player->getComponent<FirstPersonPlayer>();
    fpsCamLook = player->getComponent<FirstPersonCameraLook>();
    controller = player->getComponent<engine::CharacterController>();
    fpAnimate = player->getComponentInChildren<FirstPersonAnimate>(true);
    wepAnimate = player->getComponentInChildren<WeaponMeleeAnimate>(true);
    wepRangeAnimate = player->getComponentInChildren<WeaponRangedAnimate>(true);
}

void UIManager::start() {
    const GameManager* manager = gameManager.get();
    const bool debugging = manager && manager->debugingMode;
    if (debugging) {
        log().info("UIManager started initilazing.");
    }
    input_ = engine().service<engine::Input>();
    ui_ = engine().service<engine::UiSystem>();
    if (engine::Node* screen = loading.get()) {
        screen->setActive(false);
    }
    // The scale may still be 0.0001 from an earlier pause, and the level would then seem to stand
    // still.
    timeControl().setTimeScale(1);
    showViewButtons(settings().getInt(keys::kTpModeActive) == 1);
    if (debugging) {
        log().info("UIManager finished initilazing.");
    }
}

void UIManager::update() {
    // Escape and the controller's Start are bound to the pause button as well; the back button
    // decides what they do, since they close an open screen before they pause.
    const engine::Input* input = input_;
    // The order matters: the button is read only if the bindings have it, and the back button is
    // asked only once there is a press to decide about.
    if (input && input->hasButton(kPauseButton) && input->getButtonDown(kPauseButton) &&
        !BackButton::takesThisFramesPress(*this)) {
        pauseGame();
    }
}

// Leaves the focus alone, unlike pauseGame(). Calling it while already paused sets the same values
// again and only repeats the click.
void UIManager::ButtonPausePress() {
    if (engine::Node* menu = pauseUI.get()) {
        menu->setActive(true);
    }
    playClickMenu();
    timeControl().setTimeScale(kPausedTimeScale);
    // Nothing in ContinueGame() or DelayTheFireOfUI() undoes this; in this class the volume comes
    // back through ResetMusic().
    setMusicVolume(0);
}

void UIManager::pauseGame() {
    ButtonPausePress();
    // Has to follow the opening, because focusPauseMenu() does nothing while the menu is inactive.
    focusPauseMenu();
}

void UIManager::focusPauseMenu() {
    if (!pauseMenuOpen()) {
        return;
    }
    if (Level* level = Level::of(*this)) {
        select(level->hud(HudPart::PauseContinue));
    }
}

// Closes the two windows independently, so either may be open without the other. It can also be
// run directly, which is why it sets the time scale itself instead of relying on ContinueGame().
void UIManager::DelayTheFireOfUI() {
    if (engine::Node* popup = questPopupWindow.get(); popup && popup->activeSelf()) {
        popup->setActive(false);
    }
    if (engine::Node* menu = pauseUI.get(); menu && menu->activeSelf()) {
        Level* level = Level::of(*this);
        // The dialog sits below the menu and would keep its own active flag if only the menu were
        // closed, so it would reappear the next time the player pauses.
        if (engine::Node* dialog = level ? level->hud(HudPart::QuitDialog) : nullptr;
            dialog && dialog->activeSelf()) {
            dialog->setActive(false);
        }
        menu->setActive(false);
    }
    timeControl().setTimeScale(1);
}

void UIManager::ContinueGame() {
    // Time is restored before the delay begins: at a scale of 0.0001, 0.2 s of game time would
    // take 2000 s of real time.
    timeControl().setTimeScale(1);
    // The string has to match the operation name registered in describe(), so a rename must change
    // both.
    invoke("DelayTheFireOfUI", kResumeDelay);
}

// Slows time only; the menu and the music stay as they are. At this scale one game second takes
// 10000 real seconds.
void UIManager::StopTime() {
    timeControl().setTimeScale(kPausedTimeScale);
}

void UIManager::ResetTime() {
    timeControl().setTimeScale(1);
}

// Sets the scale outright instead of multiplying the current one: 2 after 3 gives 2, not 6.
void UIManager::SpeedUpTime(float multiplier) {
    timeControl().setTimeScale(multiplier);
}

void UIManager::ResetMusic() {
    setMusicVolume(1);
}

void UIManager::setMusicVolume(float volume) {
    if (engine::AudioSource* music = MusicSwitch.get()) {
        music->volume = volume;
    }
}

void UIManager::playClickMenu() {
    if (engine::AudioSource* click = buttonSound.get()) {
        click->play();
    }
}

// Only the first call does anything. The stored 1 makes later calls return early and tells awake()
// in later levels to leave the animation off.
void UIManager::TpModeTriedChecker() {
    if (settings().getInt(keys::kTpModeTried) == 1) {
        return;
    }
    if (engine::Node* button = TpButtonOn.get()) {
        if (auto* attention = button->getComponent<engine::Animator>()) {
            attention->setEnabled(false);
        }
    }
    settings().setInt(keys::kTpModeTried, 1);
}

void UIManager::QuestInfoWindowPopup(std::string qState, std::string qName, std::string qDate,
                                     std::string qDesc) {
    engine::Node* popup = questPopupWindow.get();
    // A quest reported while the pop-up is still up is dropped, not queued, so the texts being
    // read do not change under the player.
    if (popup && popup->activeSelf()) {
        return;
    }
    // The pairs hold pointers to this method's own string parameters, so each text can be moved
    // out without touching the caller's strings. Texts are filled in even when there is no pop-up
    // node.
    for (auto [text, value] : {std::pair{questStatus.get(), &qState},
                               {questName.get(), &qName},
                               {questDate.get(), &qDate},
                               {questDescripton.get(), &qDesc}}) {
        if (text) {
            text->text = std::move(*value);
        }
    }
    // Shown first: the pop-up's own source plays its sound, and a node that is not active
    // cannot take the focus.
    if (popup) {
        popup->setActive(true);
    }
    if (engine::AudioSource* sound = uiAs.get(); sound && !questPopupSfx.empty()) {
        sound->playOneShot(questPopupSfx);
    }
    // Without a pop-up the level is not even looked up, so the focus stays where it was.
    if (Level* level = popup ? Level::of(*this) : nullptr) {
        select(level->hud(HudPart::QuestPopupContinue));
    }
}

void UIManager::SetActiveUIElement(engine::Node& element) {
    select(&element);
}

void UIManager::select(engine::Node* element) {
    // The service is cached in start(); looking it up here covers a selection made before then.
    if (engine::UiSystem* ui = ui_ ? ui_ : engine().service<engine::UiSystem>()) {
        ui->setSelected(element);
    }
}

bool UIManager::pauseMenuOpen() const {
    const engine::Node* menu = pauseUI.get();
    // Asks about the whole hierarchy, so a menu whose own flag is set but whose parent is hidden
    // does not count as open. DelayTheFireOfUI() tests the menu's own flag instead, and so closes
    // it in that case too.
    return menu && menu->activeInHierarchy();
}

void UIManager::showViewButtons(bool thirdPerson) {
    // Exactly one of the pair is shown: in first person `TpButtonOn` is active and `TpButtonOff`
    // is not, and in third person the reverse.
    for (const auto& [button, shown] :
         {std::pair{TpButtonOn.get(), !thirdPerson}, std::pair{TpButtonOff.get(), thirdPerson}}) {
        if (button) {
            button->setActive(shown);
        }
    }
}

// The count and the pause state are registered through their getters, not as fields.
// QuestInfoWindowPopup(), pauseGame() and focusPauseMenu() are not registered as operations, so
// they are reached from C++ code.
void UIManager::describe(engine::Schema<UIManager>& s) {
    s.field<&UIManager::uiAs>()
        .field<&UIManager::buttonSound>()
        .field<&UIManager::MusicSwitch>()
        .runtime()
        .field<&UIManager::loading>()
        .field<&UIManager::disableUi>()
        .field<&UIManager::componentsToDisable>()
        .property("uisEnabled", &UIManager::uisEnabledCount)
        .field<&UIManager::disableUiCinematic>()
        .field<&UIManager::healthUI>()
        .field<&UIManager::ImmortalityHealthbar>()
        .field<&UIManager::crosshairUI>()
        .field<&UIManager::inventoryUI>()
        .field<&UIManager::pauseUI>()
        .field<&UIManager::blackscreenUI>()
        .field<&UIManager::TpButtonOn>()
        .field<&UIManager::TpButtonOff>()
        .field<&UIManager::uISkillsAndAttributes>()
        .field<&UIManager::questPopupSfx>()
        .field<&UIManager::questPopupWindow>()
        .field<&UIManager::questStatus>()
        .field<&UIManager::questName>()
        .field<&UIManager::questDate>()
        .field<&UIManager::questDescripton>()
        .field<&UIManager::bookKeyboard>()
        .field<&UIManager::bookGamepad>()
        .field<&UIManager::conversationKeyboard>()
        .field<&UIManager::conversationGamepad>()
        .field<&UIManager::whiteAlpha>()
        .property("pauseMenuOpen", &UIManager::pauseMenuOpen)
        .op("ButtonPausePress", &UIManager::ButtonPausePress)
        .op("DelayTheFireOfUI", &UIManager::DelayTheFireOfUI)
        .op("StopTime", &UIManager::StopTime)
        .op("ResetTime", &UIManager::ResetTime)
        .op("SpeedUpTime", &UIManager::SpeedUpTime)
        .op("ResetMusic", &UIManager::ResetMusic)
        .op("playClickMenu", &UIManager::playClickMenu)
        .op("ContinueGame", &UIManager::ContinueGame)
        .op("TpModeTriedChecker", &UIManager::TpModeTriedChecker)
        .op("SetActiveUIElement", &UIManager::SetActiveUIElement);
}

} // namespace game
