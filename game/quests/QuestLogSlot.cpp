/*
 * Shows one quest as a row and lets a left click switch its tracking. Which quest is tracked is
 * held by the game manager, not by the row: a click changes it there through trackQuestId, and
 * every row compares its own id with it in update. Rows therefore never have to tell each other
 * that a tick must go.
 */
#include "game/quests/QuestLogSlot.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestTracking.h"

namespace game {

namespace {

void setText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) {
        t->text = value;
    }
}

} // namespace

// The log fills the row's fields right after copying it, so the row shows them from its first
// frame on.
void QuestLogSlot::start() {
    // Without a Level the game manager stays null and the tracked id reads as empty.
    if (Level* level = Level::of(*this)) {
        gm = level->gameManager();
    }
    img = node().getComponent<engine::Image>();
    if (engine::Image* image = img.get()) {
        image->setEnabled(true);
    }
    setText(questNameTxt, questName);
    // An empty date or description leaves the text that the row's template came with.
    if (!dateQuestTaken.empty()) {
        setText(dateQuestTakenTxt, dateQuestTaken);
    }
    if (!questDescription.empty()) {
        setText(questDescriptionTxt, questDescription);
    }
}

// The description follows the quest for whoever reads the row; its text keeps what the row
// showed when it was made, until the log is built again.
void QuestLogSlot::update() {
    const QuestBase* quest = questInSlot.get();
    // Once the quest is gone the row stops following: description and tick keep their last state.
    if (!quest) {
        return;
    }
    questDescription = quest->currentDescription;
    trackThisQuest = trackedQuestId(gm.get()) == questId;
    // The tick is switched only when its state differs, so setActive is not called every frame.
    if (engine::Node* tick = checkmarkerTracking.get();
        tick && tick->activeSelf() != trackThisQuest) {
        tick->setActive(trackThisQuest);
    }
}

// With nothing tracked, the row's quest is tracked at once. Otherwise the click toggles: while "A"
// is tracked, a click on row "A" clears the id, and a click on row "B" replaces it with "B".
void QuestLogSlot::ActivateThisQuest() {
    GameManager* state = gm.get();
    if (trackedQuestId(state).empty()) {
        trackThisQuest = true;
        trackQuestId(state, questId);
        return;
    }
    engine::Node* list = node().parent();
    if (!list) {
        return;
    }
    // This row is itself a child of the list, so the search normally finds it by its own id.
    for (const auto& row : list->children()) {
        // Rows marked for destruction can still be among the children, for example after the log
        // was rebuilt, and must not take part.
        const auto* slot = row->destroyPending() ? nullptr : row->getComponent<QuestLogSlot>();
        if (!slot || slot->questId != questId) {
            continue;
        }
        trackQuestId(state, questId == trackedQuestId(state) ? std::string() : questId);
    }
}

void QuestLogSlot::onPointerClick(const engine::PointerEvent& event) {
    if (event.button == engine::PointerEvent::Button::Left) {
        ActivateThisQuest();
    }
}

void QuestLogSlot::describe(engine::Schema<QuestLogSlot>& s) {
    s.field<&QuestLogSlot::trackThisQuest>()
        .runtime()
        .field<&QuestLogSlot::checkmarkerTracking>()
        .field<&QuestLogSlot::questNameTxt>()
        .field<&QuestLogSlot::dateQuestTakenTxt>()
        .field<&QuestLogSlot::questDescriptionTxt>()
        .field<&QuestLogSlot::img>()
        .runtime()
        .field<&QuestLogSlot::questName>()
        .field<&QuestLogSlot::questId>()
        .field<&QuestLogSlot::dateQuestTaken>()
        .field<&QuestLogSlot::questDescription>()
        .field<&QuestLogSlot::questInSlot>()
        .field<&QuestLogSlot::gm>()
        .runtime()
        .op("ActivateThisQuest", &QuestLogSlot::ActivateThisQuest);
    Level::neededBy(s);
}

} // namespace game
