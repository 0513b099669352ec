/*
 * Keeps the list of active quests and turns it into rows below its own node. Adding or removing a
 * quest changes the list alone; the rows follow when UpdateQuestList copies the template for each
 * unfinished quest and fills the copy's QuestLogSlot. The row counter ties the operations
 * together: it guards against a second build and places the next row, and DestroyQuestList sets it
 * back to zero. After the list changes, destroy the rows before building them again.
 */
#include "game/quests/QuestLogManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestLogSlot.h"
#include "game/quests/QuestTracking.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

constexpr float kRowSpacing = 50;
constexpr float kLogWidth = 296;
constexpr float kLogHeightPerRow = 62;

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

} // namespace

// The log sits on a page of the sheet, which starts hidden: it may be asked for its rows before
// it has ever been active, so it finds the game state on waking or when first asked.
void QuestLogManager::awake() {
    findGameState();
}

// Looks the game manager up once and then answers from the stored reference. The result is null
// while there is no Level, which trackedQuestId accepts and answers with an empty id.
GameManager* QuestLogManager::findGameState() {
    if (!gm) {
        if (Level* level = Level::of(*this)) {
            gm = level->gameManager();
        }
    }
    return gm.get();
}

void QuestLogManager::UpdateQuestsInfo() {
    if (UISkillsAndAttributes* sheet = uiSA.get()) {
        setText(sheet->activeQuests, "Active Quests: " + std::to_string(activeQuests.size()));
        setText(sheet->questsCompleted, "Quests Completed: " + std::to_string(questsFinished));
    }
}

// With two unfinished quests the first build leaves the counter at 2, and a second call stops at 2
// >= 2. If a third quest is added without DestroyQuestList in between, 2 >= 3 fails and all three
// are listed below the old rows.
void QuestLogManager::UpdateQuestList() {
    questHolder.clear();
    // Rows are made for unfinished quests only: counting the finished ones too would let a
    // second build pass this guard and list every quest again, beside rows that can then never
    // be untracked.
    const auto unfinished = std::count_if(
        activeQuests.begin(), activeQuests.end(),
        [](const engine::Ref<QuestBase>& quest) { return quest && !quest->questDone; });
    if (activeQuests.empty() || questsToActivate >= unfinished) {
        return;
    }
    const engine::Node* rowTemplate = questTemplate.get();
    if (!rowTemplate) {
        log().warning("The quest log on " + node().path() + " has no row template");
        return;
    }
    // May be null: the rows are then still built and only the resizing is left out.
    auto* logRect = node().getComponent<engine::RectTransform>();
    // Read once before the loop, because building rows does not change which quest is tracked.
    const std::string tracked = trackedQuestId(findGameState());
    for (const engine::Ref<QuestBase>& entry : activeQuests) {
        QuestBase* quest = entry.get();
        if (!quest || quest->questDone) {
            continue;
        }
        engine::Node& row = scene().instantiate(*rowTemplate, &node());
        auto* slot = row.getComponent<QuestLogSlot>();
        if (!slot) {
            log().warning("The quest log's row template " + rowTemplate->name() +
                          " has no QuestLogSlot");
            // The copy is already below the log, so it has to go or an empty row would stay. The
            // build ends here because further copies would come from the same template.
            row.destroy();
            return;
        }
        slot->questName = quest->questName;
        slot->questId = quest->questId;
        slot->questDescription = quest->currentDescription;
        // The reference lets the row follow the quest's description later on; the strings above
        // are copies taken now.
        slot->questInSlot = quest;
        row.setName("Quest_" + quest->questName);
        slot->trackThisQuest = quest->questId == tracked;
        // Rows run downwards from the node's origin: the first is at y = 0, the second at -50, the
        // third at -100.
        row.setLocalPosition({0, -kRowSpacing * static_cast<float>(questsToActivate), 0});
        row.setLocalScale(engine::vec3(1));
        if (logRect) {
            logRect->sizeDelta = {kLogWidth,
                                  kLogHeightPerRow * static_cast<float>(questsToActivate)};
        }
        questHolder.emplace_back(&row);
        ++questsToActivate;
    }
}

// Destroys all children of the log's node, not just the ones in questHolder, so nothing that must
// survive a rebuild may be placed below it.
void QuestLogManager::DestroyQuestList() {
    questsToActivate = 0;
    for (const auto& row : node().children()) {
        row->destroy();
    }
    questHolder.clear();
}

// Does not look for duplicates: a quest added twice has two entries, and RemoveQuestFromLog takes
// out one per call.
bool QuestLogManager::AddQuestToLog(QuestBase& questToAdd) {
    activeQuests.emplace_back(&questToAdd);
    return true;
}

// Compares by identity, not by quest id. A quest that is not in the list leaves it unchanged.
bool QuestLogManager::RemoveQuestFromLog(QuestBase& questToRemove) {
    const auto at = std::find_if(activeQuests.begin(), activeQuests.end(),
                                 [&](const auto& quest) { return quest.get() == &questToRemove; });
    if (at != activeQuests.end()) {
        activeQuests.erase(at);
    }
    return true;
}

void QuestLogManager::describe(engine::Schema<QuestLogManager>& s) {
    s.field<&QuestLogManager::questTemplate>()
        .field<&QuestLogManager::activeQuests>()
        .runtime()
        .field<&QuestLogManager::questHolder>()
        .runtime()
        .field<&QuestLogManager::questsToActivate>()
        .runtime()
        .field<&QuestLogManager::activeQuestsInt>()
        .field<&QuestLogManager::questsFinished>()
        .runtime()
        .field<&QuestLogManager::gm>()
        .runtime()
        .field<&QuestLogManager::uiSA>()
        .op("UpdateQuestsInfo", &QuestLogManager::UpdateQuestsInfo)
        .op("UpdateQuestList", &QuestLogManager::UpdateQuestList)
        .op("DestroyQuestList", &QuestLogManager::DestroyQuestList);
    Level::neededBy(s);
}

} // namespace game
