/*
 * Answers the buttons of a warning dialog: one plays a click, the other either hands over to the
 * level exit or hides the warning. Nodes are looked up again on every press, and what is missing
 * is passed over without an error.
 */
#include "game/ui/WarningFunctions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/quests/QuestAreaTrigger.h"

namespace game {

void WarningFunctions::playClickWarning() {
    if (engine::AudioSource* click = buttonSound.get()) {
        click->play();
    }
}

void WarningFunctions::OnLevelErrorButton() {
    engine::Node* floor = scene().find(paths::kExitFloor);
    QuestAreaTrigger* exit =
        floor ? floor->getComponentInChildren<QuestAreaTrigger>(true) : nullptr;
    if (exit && exit->playerInTrigger) {
        // Returns before closeWarning, because the exit's error path takes over.
        exit->LevelLoadingError();
        return;
    }
    closeWarning();
}

// The game canvas's warning when the canvas has a pause menu, else the death screen's.
void WarningFunctions::closeWarning() {
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    // Stays null when there is neither a pause menu nor a death screen, and nothing is hidden
    // then. With a pause menu but no HUD warning it is null too: the death screen is not tried.
    engine::Node* warning = nullptr;
    if (level->hud(HudPart::PauseMenu)) {
        warning = level->hud(HudPart::Warning);
    } else if (engine::Node* death = level->role(LevelRole::DeathScreen)) {
        warning = death->findChild(paths::kWarning);
    }
    if (warning) {
        warning->setActive(false);
    }
}

void WarningFunctions::describe(engine::Schema<WarningFunctions>& s) {
    s.field<&WarningFunctions::buttonSound>()
        .op("playClickWarning", &WarningFunctions::playClickWarning)
        .op("OnLevelErrorButton", &WarningFunctions::OnLevelErrorButton);
}

} // namespace game
