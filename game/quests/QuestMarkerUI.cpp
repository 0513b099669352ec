/*
 * Points the HUD arrow and the map marker at the tracked quest's target. Each update reads the
 * tracked id from the game manager, lets followTrackedQuest refresh the target, the bearing and
 * the marker's position, and then shows or hides both pictures by whether a target is held. The
 * references to the game state, the player and the quests' node are taken from the Level in start.
 */
#include "game/quests/QuestMarkerUI.h"

#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestTracking.h"

#include <string>

namespace game {

void QuestMarkerUI::start() {
    if (Level* level = Level::of(*this)) {
        gm = level->gameManager();
        playerTransform = level->player();
        questsHolder = level->role(LevelRole::Quests);
    }
    rectTransform = node().getComponent<engine::RectTransform>();
    image_ = node().getComponent<engine::Image>();
}

void QuestMarkerUI::update() {
    engine::Node* mapMarker = overworldMapQuestTrackerGo.get();
    if (!mapMarker) {
        return;
    }
    const std::string tracked = trackedQuestId(gm.get());
    if (!tracked.empty()) {
        followTrackedQuest(tracked);
    } else {
        // Dropping the target is what hides the arrow and the marker below, and it keeps an old
        // target from returning when a quest is tracked later.
        questTarget = nullptr;
    }
    // Has to be read after followTrackedQuest, which may set or clear the target in this same
    // frame.
    const bool shown = static_cast<bool>(questTarget);
    if (engine::Image* image = image_.get()) {
        image->setEnabled(shown);
    }
    if (mapMarker->activeSelf() != shown) {
        mapMarker->setActive(shown);
    }
}

// The quest is the child of the quests' node named by its id. Its target, once held, is kept
// while the quest points nowhere new.
void QuestMarkerUI::followTrackedQuest(const std::string& trackedId) {
    const QuestBase* quest = nullptr;
    if (const engine::Node* holder = questsHolder.get()) {
        for (const auto& child : holder->children()) {
            // The match is on the node's name, so a quest node must be named exactly like its id.
            // The first match decides, even if it carries no QuestBase.
            if (child->name() == trackedId) {
                quest = child->getComponent<QuestBase>();
                break;
            }
        }
    }
    if (!quest) {
        questTarget = nullptr;
        return;
    }
    if (quest->currentQuestTarget && quest->currentQuestTarget != questTarget) {
        questTarget = quest->currentQuestTarget;
    }
    // Still null when the quest has not pointed anywhere yet and no earlier target is held.
    const engine::Node* target = questTarget.get();
    if (!target) {
        return;
    }
    if (engine::Node* tracker = questTracker.get()) {
        tracker->lookAt(target->position());
        // The angle is local, so it is measured against the tracker's parent. A bearing of 90
        // degrees becomes a roll of -90 for the arrow. Without a tracker the last bearing stays in
        // use.
        questMarker = tracker->localEulerAngles().y;
    }
    // A bearing to the right turns the arrow clockwise on the screen.
    node().setRotation(engine::quatFromEuler({0, 0, -questMarker}));
    // Used without a check because update returns early when there is no map marker; a new caller
    // has to make the same check first.
    overworldMapQuestTrackerGo->setPosition(target->position());
}

void QuestMarkerUI::describe(engine::Schema<QuestMarkerUI>& s) {
    s.field<&QuestMarkerUI::questTracker>()
        .field<&QuestMarkerUI::playerTransform>()
        .runtime()
        .field<&QuestMarkerUI::questTarget>()
        .runtime()
        .field<&QuestMarkerUI::questMarker>()
        .runtime()
        .field<&QuestMarkerUI::markerPosition>()
        .field<&QuestMarkerUI::degreeOffset>()
        .runtime()
        .field<&QuestMarkerUI::rectTransform>()
        .runtime()
        .field<&QuestMarkerUI::gm>()
        .runtime()
        .field<&QuestMarkerUI::questsHolder>()
        .runtime()
        .field<&QuestMarkerUI::overworldMapQuestTrackerGo>();
    Level::neededBy(s);
}

} // namespace game
