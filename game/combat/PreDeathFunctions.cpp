/*
 * Runs the death window from opening to choice. Enabling it starts the delayed wound sound and
 * shows the option that matches the stored count of resurrections used; disabling it hides the
 * options again. Each choice stores a new count, closes the window, then updates the player's
 * stats and the game manager. The count lives in the settings, so it outlasts this component.
 */
#include "game/combat/PreDeathFunctions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"

namespace game {

namespace {

constexpr float kWoundDelay = 0.3f;

void show(engine::Node* option, bool shown) {
    if (option) {
        option->setActive(shown);
    }
}

} // namespace

// The window may be built hidden and first shown after the level's set-up, so the look-up is
// repeated at the first use if set-up found nothing.
void PreDeathFunctions::findPlayer() {
    if (!playerStats) {
        if (engine::Node* player = scene().find(paths::kPlayer)) {
            playerStats = player->getComponent<PlayerStats>();
        }
    }
    if (!gameManager) {
        if (engine::Node* manager = scene().find(paths::kGameManager)) {
            gameManager = manager->getComponent<GameManager>();
        }
    }
}

void PreDeathFunctions::awake() {
    findPlayer();
}

void PreDeathFunctions::onEnable() {
    startSequence(PlayWoundSound());
    // The stored count picks the option: 0 shows 75, 1 shows 50, 2 shows 25. From 3 on no option
    // is shown.
    switch (settings().getInt(keys::kResurrectWatch)) {
    case 0:
        show(watch75.get(), true);
        break;
    case 1:
        show(watch50.get(), true);
        break;
    case 2:
        show(watch25.get(), true);
        break;
    default:
        break;
    }
}

// onEnable only ever shows an option, so hiding all three here keeps an old one from standing
// beside the next.
void PreDeathFunctions::onDisable() {
    for (engine::Node* option : {watch75.get(), watch50.get(), watch25.get()}) {
        if (option && option->activeSelf()) {
            option->setActive(false);
        }
    }
}

engine::Sequence PreDeathFunctions::PlayWoundSound() {
    co_await engine::waitSeconds(kWoundDelay);
    if (engine::AudioSource* sound = woundSound.get()) {
        sound->play();
    }
}

void PreDeathFunctions::closeWindow() {
    if (engine::Node* window = preDeathWindow.get()) {
        window->setActive(false);
    }
}

void PreDeathFunctions::resurrect(int used, int percent) {
    findPlayer();
    settings().setInt(keys::kResurrectWatch, used);
    closeWindow();
    if (PlayerStats* stats = playerStats.get()) {
        // The cast drops the fraction: a maximum of 130 at 25 percent gives 32.5, so 32 health.
        stats->currentHealth = static_cast<int>(static_cast<float>(stats->maxHealth) / 100.0f *
                                                static_cast<float>(percent));
        stats->deathWindowActive = false;
    }
    if (GameManager* manager = gameManager.get()) {
        manager->ResurrectionImmortality();
        manager->playerPreDeath = false;
    }
}

void PreDeathFunctions::OnGiveUp() {
    findPlayer();
    // Giving up restarts the count, so the next death offers 75 percent again.
    settings().setInt(keys::kResurrectWatch, 0);
    closeWindow();
    if (PlayerStats* stats = playerStats.get()) {
        stats->OnDeathReal();
        stats->deathWindowActive = false;
    }
    if (GameManager* manager = gameManager.get()) {
        manager->playerPreDeath = false;
    }
}

void PreDeathFunctions::playClickPause() {
    if (engine::AudioSource* sound = buttonSound.get()) {
        sound->play();
    }
}

} // namespace game
