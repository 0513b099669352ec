#include "game/ui/WarningFunctions.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentType.h"
#include "engine/reflect/FieldJson.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/quests/QuestAreaTrigger.h"

namespace game {

namespace {

// Whether the player stands in the exit. Read through the exit's description, which names it
// "playerInTrigger"; an exit that does not tell counts as not entered.
bool playerInExit(const QuestAreaTrigger& exit) {
    const engine::FieldInfo* entered = exit.type().field("playerInTrigger");
    return entered && engine::fieldJson(*entered, exit) == true;
}

} // namespace

void WarningFunctions::playClickWarning() {
    if (engine::AudioSource* click = buttonSound.get()) {
        click->play();
    }
}

void WarningFunctions::OnLevelErrorButton() {
    engine::Node* floor = scene().find(paths::kExitFloor);
    QuestAreaTrigger* exit = floor ? floor->getComponentInChildren<QuestAreaTrigger>(true) : nullptr;
    if (exit && playerInExit(*exit)) {
        exit->call("LevelLoadingError");
        return;
    }
    closeWarning();
}

void WarningFunctions::closeWarning() {
    Level* level = Level::of(*this);
    engine::Node* canvas = level ? level->canvas() : nullptr;
    if (canvas && canvas->findChild(paths::kPauseMenu)) {
        if (engine::Node* warning = canvas->findChild(paths::kWarning)) {
            warning->setActive(false);
        }
        return;
    }
    if (engine::Node* death = scene().find(paths::kDeathCanvas)) {
        if (engine::Node* warning = death->findChild(paths::kWarning)) {
            warning->setActive(false);
        }
    }
}

} // namespace game
