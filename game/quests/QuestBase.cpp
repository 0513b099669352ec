/*
 * Carries one quest through up to four objectives in order, from the phase a starter sets to the
 * reward and the start of the quest that follows. Each update first brings underWay_ in line with
 * questPhase, then tests that objective against the world and moves on once it is met or already
 * done. Content can also report an objective or end the quest itself, and both paths run through
 * the same catching up and the same finish. A table of member pointers lets one set of methods
 * serve the four numbered groups of fields. start must have run first, as it looks up the player,
 * log and message objects used later.
 */
#include "game/quests/QuestBase.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerLevelManager.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/items/WeightedInventory.h"
#include "game/npc/NPC.h"
#include "game/quests/QuestLogManager.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UIManager.h"

#include <cctype>
#include <string>

namespace game {

namespace {

// Sizes kBlocks and bounds the loops over objectives. The arrays itemGiven_ and objectGiven_ in
// the class carry their own literal 4, so a change here has to be made there too.
constexpr int kObjectives = 4;
// The fourth objective has no distance of its own.
constexpr float kFourthDistance = 7.5f;

using NodeList = std::vector<engine::Ref<engine::Node>>;

// One objective block of the record, by member.
struct Block {
    // None here also marks the end of the quest: the objective before it counts as the last one.
    QuestObjective QuestBase::*kind;
    float QuestBase::*distance; // nullptr: kFourthDistance
    engine::Ref<engine::Node> QuestBase::*object;
    engine::Ref<engine::Node> QuestBase::*item;
    std::string QuestBase::*description;
    // Doubles as the memory that the effects of meeting the objective have been played, so they
    // are not repeated when the phase is set back.
    bool QuestBase::*done;
    NodeList QuestBase::*enableGo;
    // Switches the list above it on or off as a whole; with it false, the nodes in enableGo are
    // left as they are.
    bool QuestBase::*enable;
    NodeList QuestBase::*disableGo;
    bool QuestBase::*showPopup;
    bool QuestBase::*disable;
    QuestStateUpdater QuestBase::*updater;
    // Set when the objective is entered and not cleared in this code, even if the phase goes back.
    bool QuestBase::*reached;
};

using Q = QuestBase;
// Rows follow the member order of Block. Several neighbours share a type, such as showPopup and
// disable, so two entries swapped by mistake would still compile and quietly drive the wrong
// field.
constexpr std::array<Block, kObjectives> kBlocks{{
    {&Q::qObjective1, &Q::npcDistance1, &Q::qObject1, &Q::qItem1, &Q::qObjectiveDesc1,
     &Q::qObjective1Done, &Q::enableGoPhase1, &Q::enable1, &Q::disalbeGoPhase1, &Q::showPopupDesc1,
     &Q::disable1, &Q::questStateUpdater1, &Q::phaseOne},
    {&Q::qObjective2, &Q::npcDistance2, &Q::qObject2, &Q::qItem2, &Q::qObjectiveDesc2,
     &Q::qObjective2Done, &Q::enableGoPhase2, &Q::enable2, &Q::disalbeGoPhase2, &Q::showPopupDesc2,
     &Q::disable2, &Q::questStateUpdater2, &Q::phaseTwo},
    {&Q::qObjective3, &Q::npcDistance3, &Q::qObject3, &Q::qItem3, &Q::qObjectiveDesc3,
     &Q::qObjective3Done, &Q::enableGoPhase3, &Q::enable3, &Q::disalbeGoPhase3, &Q::showPopupDesc3,
     &Q::disable3, &Q::questStateUpdater3, &Q::phaseThree},
    {&Q::qObjective4, nullptr, &Q::qObject4, &Q::qItem4, &Q::qObjectiveDesc4, &Q::qObjective4Done,
     &Q::enableGoPhase4, &Q::enable4, &Q::disalbeGoPhase4, &Q::showPopupDesc4, &Q::disable4,
     &Q::questStateUpdater4, &Q::phaseFour},
}};

// Takes the objective's number counted from 1, so block(1) is row 0. There is no range check:
// callers must keep k within 1 to 4.
const Block& block(int k) {
    return kBlocks[static_cast<std::size_t>(k - 1)];
}

// Entries whose node is gone or was not set are skipped, so a list may outlive some of its nodes.
void setActive(const NodeList& nodes, bool active) {
    for (const engine::Ref<engine::Node>& entry : nodes) {
        if (engine::Node* node = entry.get()) {
            node->setActive(active);
        }
    }
}

// A referenced node that is being destroyed counts as gone already.
engine::Node* alive(const engine::Ref<engine::Node>& ref) {
    engine::Node* node = ref.get();
    return node && !node->destroyPending() ? node : nullptr;
}

} // namespace

// Records which items and objects exist before looking for the level, so the record is made even
// where no level is found. met() later relies on it to tell a node that has vanished from one that
// was not there to begin with.
void QuestBase::start() {
    for (int k = 1; k <= kObjectives; ++k) {
        itemGiven_[static_cast<std::size_t>(k - 1)] = alive(this->*block(k).item) != nullptr;
        objectGiven_[static_cast<std::size_t>(k - 1)] = alive(this->*block(k).object) != nullptr;
    }
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    playerGo = level->player();
    lvlManager = level->onPlayer<PlayerLevelManager>();
    playerStats = level->onPlayer<PlayerStats>();
    inventoryHolder = level->inventoryHolder();
    gm = level->gameManager();
    // A manager already assigned is kept; the level's own is only the fallback.
    if (!uiManager) {
        uiManager = level->uiManager();
    }
    if (const UIManager* ui = uiManager.get()) {
        uiSA = ui->uISkillsAndAttributes;
    }
    if (const engine::Node* canvas = level->canvas()) {
        showMessage = canvas->getComponentInChildren<ShowMessage>(true);
    }
    // The log sits on the character sheet's quest page; a canvas laid out otherwise is searched.
    const engine::Node* page = level->hud(HudPart::QuestLog);
    questLogManager = page ? page->getComponent<QuestLogManager>() : nullptr;
    if (!questLogManager) {
        if (const engine::Node* canvas = level->canvas()) {
            questLogManager = canvas->getComponentInChildren<QuestLogManager>(true);
        }
    }
}

// Handles at most one objective per call. With the phase set back to 1 and objectives 1 and 2
// already done, the first update moves on to 2 and the next one to 3.
void QuestBase::update() {
    if (!running()) {
        return;
    }
    takeUp();
    // An objective done already (the phase was set back to it) hands on at once.
    if (underWay_ > 0 && (this->*block(underWay_).done || met(underWay_))) {
        meet(underWay_);
    }
}

// Compares the phase, which starters and content may write directly, with underWay_, the objective
// last entered. A phase outside 1 to 4 changes nothing, so a started quest still at Phase0 waits
// without a log entry.
void QuestBase::takeUp() {
    const int phase = static_cast<int>(questPhase);
    if (phase < 1 || phase > kObjectives) {
        return;
    }
    // Beginning depends on begun_ and not on the phase number, so a quest whose phase first reads
    // 3 is still logged and announced, once.
    if (!begun_) {
        begin();
    }
    if (phase != underWay_) {
        enterObjective(phase);
    }
}

// The flag keeps the quest from being logged twice, and the date is filled in before the log
// receives the quest.
void QuestBase::begin() {
    begun_ = true;
    dateQuestStarted = today();
    if (QuestLogManager* questLog = questLogManager.get()) {
        questLog->AddQuestToLog(*this);
    }
    say("New quest: " + questName);
}

// Makes k current in both underWay_ and questPhase. Writing the phase back matters when meet()
// moves on: otherwise the next takeUp() would see the old phase and return to the objective just
// met.
void QuestBase::enterObjective(int k) {
    const Block& b = block(k);
    underWay_ = k;
    questPhase = static_cast<QuestPhase>(k);
    this->*b.reached = true;
    currentDescription = this->*b.description;
    // An item to fetch that has no object of its own becomes the target itself; in the other cases
    // the target is the object, which may be null.
    const engine::Ref<engine::Node>& object = this->*b.object;
    currentQuestTarget =
        !object && this->*b.kind == QuestObjective::GetItem ? this->*b.item : object;
}

// Tests the world without changing anything. Nodes being destroyed are treated as gone, which for
// a kill or a fetched item can itself mean success.
bool QuestBase::met(int k) const {
    const Block& b = block(k);
    const auto index = static_cast<std::size_t>(k - 1);
    const engine::Node* object = alive(this->*b.object);
    const engine::Node* item = alive(this->*b.item);
    const float distance = b.distance ? this->*b.distance : kFourthDistance;
    switch (this->*b.kind) {
    case QuestObjective::FindNpc:
    case QuestObjective::TalkToNpc:
    case QuestObjective::TravelTo:
    case QuestObjective::SearchArea:
        return object && playerWithin(*object, distance);
    case QuestObjective::KillNpc: {
        // A target that existed at start and has since gone counts as killed. One that was missing
        // from the start does not, so the objective is not met by an empty reference.
        if (!object) {
            return objectGiven_[index];
        }
        const NPC* npc = object->getComponent<NPC>();
        return npc && npc->npcHealth <= 0;
    }
    case QuestObjective::GetItem:
        // While the item exists it must lie below the inventory holder; once gone, it counts as
        // obtained if it existed at start.
        return item ? carried(*item) : itemGiven_[index];
    case QuestObjective::DeliverItem:
        // Delivery needs both nodes still present: unlike a fetched item, one that has vanished
        // does not count.
        return object && item && carried(*item) && playerWithin(*object, distance);
    default:
        // Books, conversations and the content's own steps report themselves.
        return false;
    }
}

// Marks objective k done, then enters the next one or finishes the quest. Switching nodes and
// announcing happen only the first time, while moving on happens every time.
void QuestBase::meet(int k) {
    const Block& b = block(k);
    bool& done = this->*b.done;
    // An objective met before (the phase was set back to it) only hands on to the next.
    const bool first = !done;
    // Must come after first is taken, since done refers to the very field that first reads.
    done = true;
    if (first) {
        if (this->*b.enable) {
            setActive(this->*b.enableGo, true);
        }
        if (this->*b.disable) {
            setActive(this->*b.disableGo, false);
        }
    }
    // The test against kObjectives comes first so that block(5) is not looked up. With objectives
    // 1 and 2 set and 3 None, meeting 2 ends the quest.
    const bool last = k == kObjectives || this->*block(k + 1).kind == QuestObjective::None;
    // Entering the next objective before announcing puts its description into currentDescription,
    // which is the text the pop-up shows. On the last objective the description stays that of the
    // step just met.
    if (!last) {
        enterObjective(k + 1);
    }
    if (first) {
        announce(k, last);
    }
    if (last) {
        finish();
    }
}

// The pop-up shows what is to be done next, or the last step on the quest's end.
void QuestBase::announce(int k, bool last) {
    // With ByQuestPopupDialog the pop-up replaces the message line; with another updater the
    // message is sent, and showPopup adds the pop-up to it.
    const Block& b = block(k);
    const bool byPopup = this->*b.updater == QuestStateUpdater::ByQuestPopupDialog;
    if (!byPopup) {
        say("Quest updated: " + questName);
    }
    if (byPopup || this->*b.showPopup) {
        popup(last ? "Quest completed" : "Quest updated");
    }
}

// Pays the rewards and closes the quest. It does not touch the objectives' done flags or their
// node lists, so a quest ended through FinishQuest leaves them as they stood.
void QuestBase::finish() {
    // Set first, so running() is false from here on and later updates or reports do nothing.
    questDone = true;
    if (PlayerStats* stats = playerStats.get()) {
        stats->playerMoney += goldReward;
        stats->valorScore += valorReward;
    }
    const engine::Node* reward = itemReward.get();
    const UIManager* ui = uiManager.get();
    const engine::Node* bag = ui ? ui->inventoryUI.get() : nullptr;
    // The item is handed over only if both a reward and a bag with a WeightedInventory are found;
    // otherwise that part is skipped and the rest of the ending goes on.
    if (WeightedInventory* inventory =
            reward && bag ? bag->getComponent<WeightedInventory>() : nullptr) {
        // The bag receives a new instance, so the node named as the reward remains as a template.
        inventory->AddItemToInventory(&scene().instantiate(*reward));
    }
    say("Quest completed: " + questName);
    if (QuestLogManager* questLog = questLogManager.get()) {
        questLog->questsFinished += 1;
        questLog->RemoveQuestFromLog(*this);
    }
    // Tracking is dropped only if this quest is the one followed, leaving another tracked quest
    // alone.
    if (GameManager* state = gm.get(); state && state->trackedQuest() == questId) {
        state->untrack();
    }
    startNextQuest();
}

// Looks for the next quest by node name among the siblings of this one. Only its flag and phase
// are set here; its own update then logs and announces it.
void QuestBase::startNextQuest() {
    const engine::Node* quests = node().parent();
    engine::Node* next = quests && !nextQuest.empty() ? quests->findChild(nextQuest) : nullptr;
    if (QuestBase* quest = next ? next->getComponent<QuestBase>() : nullptr) {
        quest->questStarted = true;
        // Without this the next quest would stay at Phase0, where takeUp() returns before
        // beginning it.
        quest->questPhase = QuestPhase::Phase1;
    } else if (!nextQuest.empty()) {
        log().warning("Quest " + questId + " leads on to " + nextQuest +
                      ", which is not a quest of [Quests]");
    }
}

// A report for an objective other than the one under way is ignored, not remembered.
void QuestBase::CompleteObjective(int k) {
    if (!running()) {
        return;
    }
    // Catches up first, so a report made right after a starter set the phase, before the next
    // update, is still matched to the right objective.
    takeUp();
    // The lower bound matters because underWay_ is 0 before any objective is entered: a call with
    // 0 would otherwise match and index outside the table.
    if (k >= 1 && k == underWay_) {
        meet(k);
    }
}

void QuestBase::FinishQuest() {
    if (!running()) {
        return;
    }
    // Lets a quest that was started but not yet updated be logged and announced before finish()
    // removes it again.
    takeUp();
    finish();
}

// Unlike the other two operations this also works on a quest not started yet, which then can no
// longer run. The message is sent only if the quest had begun, so the player hears of no failure
// in a quest never announced.
void QuestBase::FailQuest() {
    if (questDone || questFailed) {
        return;
    }
    questFailed = true;
    if (QuestLogManager* questLog = questLogManager.get()) {
        questLog->RemoveQuestFromLog(*this);
    }
    if (GameManager* state = gm.get(); state && state->trackedQuest() == questId) {
        state->untrack();
    }
    if (begun_) {
        say("Quest failed: " + questName);
    }
}

// Climbs from the item's parent towards the root, so items nested at any depth below the holder
// count, but the holder itself does not. Without a holder nothing is carried.
bool QuestBase::carried(const engine::Node& item) const {
    const engine::Node* holder = inventoryHolder.get();
    for (const engine::Node* at = item.parent(); holder && at; at = at->parent()) {
        if (at == holder) {
            return true;
        }
    }
    return false;
}

// The limit is inclusive: at a distance setting of 7.5, a player exactly 7.5 away is within.
// Without a player the answer is false.
bool QuestBase::playerWithin(const engine::Node& place, float distance) const {
    const engine::Node* player = playerGo.get();
    return player && glm::distance(player->position(), place.position()) <= distance;
}

void QuestBase::say(const std::string& line) {
    if (ShowMessage* message = showMessage.get()) {
        message->SendTheMessage(line);
    }
}

void QuestBase::popup(const std::string& state) {
    if (UIManager* ui = uiManager.get()) {
        ui->QuestInfoWindowPopup(state, questName, dateQuestStarted, currentDescription);
    }
}

// The day of the character sheet's count of days passed (none passed is the first day); the
// first day where the sheet counts none.
std::string QuestBase::today() const {
    const UISkillsAndAttributes* sheet = uiSA.get();
    const engine::Text* days = sheet ? sheet->daysPassed.get() : nullptr;
    std::string number;
    if (days) {
        for (const char c : days->text) {
            // The cast is needed because isdigit is undefined for negative char values, which
            // bytes outside ASCII can give.
            if (std::isdigit(static_cast<unsigned char>(c))) {
                number += c;
            } else if (!number.empty()) {
                // Stops at the end of the first run of digits, so "12 of 30" yields 12 and not
                // 1230.
                break;
            }
        }
    }
    // Up to six digits are converted, which keeps stoi within int; a longer number or none at all
    // counts as 0. A text of "12" therefore gives "Day 13".
    const int passed = number.empty() || number.size() > 6 ? 0 : std::stoi(number);
    return "Day " + std::to_string(passed + 1);
}

// Registers the fields, the read-only number of the objective under way and the three operations
// under the names content uses. Working state such as begun_ and itemGiven_ is not among the
// fields.
void QuestBase::describe(engine::Schema<QuestBase>& s) {
    s.field<&QuestBase::questStarted>()
        .field<&QuestBase::questFailed>()
        .field<&QuestBase::questPhase>()
        .field<&QuestBase::questId>()
        .field<&QuestBase::questName>()
        .field<&QuestBase::levelReq>()
        .field<&QuestBase::questReqId>()
        .field<&QuestBase::questRequrement>()
        .field<&QuestBase::prerequestsMet>()
        .field<&QuestBase::dateQuestStarted>()
        .field<&QuestBase::currentDescription>()
        .field<&QuestBase::currentQuestTarget>()
        .field<&QuestBase::questTriggeredBy>()
        .field<&QuestBase::questTrigger>()
        .field<&QuestBase::courierDialog>()
        .field<&QuestBase::topicTriggerName>()
        .field<&QuestBase::topicTriggerText>()
        .field<&QuestBase::topicTemplate>()
        .field<&QuestBase::qObjective1>()
        .field<&QuestBase::npcDistance1>()
        .field<&QuestBase::qObject1>()
        .field<&QuestBase::qItem1>()
        .field<&QuestBase::qTopic1>()
        .field<&QuestBase::qTopic1Text>()
        .field<&QuestBase::qTopic1Event>()
        .field<&QuestBase::qTopic1ItemGive>()
        .field<&QuestBase::qTopic1Item>()
        .field<&QuestBase::qObjectiveDesc1>()
        .field<&QuestBase::qObjective1Done>()
        .field<&QuestBase::enableGoPhase1>()
        .field<&QuestBase::enable1>()
        .field<&QuestBase::disalbeGoPhase1>()
        .field<&QuestBase::showPopupDesc1>()
        .field<&QuestBase::disable1>()
        .field<&QuestBase::qObjective2>()
        .field<&QuestBase::npcDistance2>()
        .field<&QuestBase::qObject2>()
        .field<&QuestBase::qItem2>()
        .field<&QuestBase::qTopic2>()
        .field<&QuestBase::qTopic2Text>()
        .field<&QuestBase::qTopic2Event>()
        .field<&QuestBase::qTopic2ItemGive>()
        .field<&QuestBase::qTopic2Item>()
        .field<&QuestBase::qObjectiveDesc2>()
        .field<&QuestBase::qObjective2Done>()
        .field<&QuestBase::enableGoPhase2>()
        .field<&QuestBase::enable2>()
        .field<&QuestBase::disalbeGoPhase2>()
        .field<&QuestBase::showPopupDesc2>()
        .field<&QuestBase::disable2>()
        .field<&QuestBase::qObjective3>()
        .field<&QuestBase::npcDistance3>()
        .field<&QuestBase::qObject3>()
        .field<&QuestBase::qItem3>()
        .field<&QuestBase::qTopic3>()
        .field<&QuestBase::qTopic3Text>()
        .field<&QuestBase::qTopic3Event>()
        .field<&QuestBase::qTopic3ItemGive>()
        .field<&QuestBase::qTopic3Item>()
        .field<&QuestBase::qObjectiveDesc3>()
        .field<&QuestBase::qObjective3Done>()
        .field<&QuestBase::enableGoPhase3>()
        .field<&QuestBase::enable3>()
        .field<&QuestBase::disalbeGoPhase3>()
        .field<&QuestBase::showPopupDesc3>()
        .field<&QuestBase::disable3>()
        .field<&QuestBase::qObjective4>()
        .field<&QuestBase::qObject4>()
        .field<&QuestBase::qItem4>()
        .field<&QuestBase::qTopic4>()
        .field<&QuestBase::qTopic4Text>()
        .field<&QuestBase::qTopic4Event>()
        .field<&QuestBase::qObjectiveDesc4>()
        .field<&QuestBase::qObjective4Done>()
        .field<&QuestBase::enableGoPhase4>()
        .field<&QuestBase::enable4>()
        .field<&QuestBase::disalbeGoPhase4>()
        .field<&QuestBase::showPopupDesc4>()
        .field<&QuestBase::disable4>()
        .field<&QuestBase::questStateUpdater1>()
        .field<&QuestBase::questStateUpdater2>()
        .field<&QuestBase::questStateUpdater3>()
        .field<&QuestBase::questStateUpdater4>()
        .field<&QuestBase::goldReward>()
        .field<&QuestBase::itemReward>()
        .field<&QuestBase::valorReward>()
        .field<&QuestBase::questDone>()
        .field<&QuestBase::nextQuest>()
        .field<&QuestBase::phaseOne>()
        .field<&QuestBase::phaseTwo>()
        .field<&QuestBase::phaseThree>()
        .field<&QuestBase::phaseFour>()
        .field<&QuestBase::isQuestLoaded>()
        .field<&QuestBase::uiManager>()
        .property("objectiveUnderWay", &QuestBase::objectiveUnderWay)
        .op("CompleteObjective", &QuestBase::CompleteObjective)
        .op("FinishQuest", &QuestBase::FinishQuest)
        .op("FailQuest", &QuestBase::FailQuest);
}

// Collects every fault and does not stop at the first. The name check matters because
// startNextQuest() finds quests by node name.
void QuestBase::validate(const QuestBase& quest, std::vector<std::string>& faults) {
    if (quest.questId != quest.node().name()) {
        faults.push_back("questId \"" + quest.questId + "\" is not the name of its node \"" +
                         quest.node().name() + "\"");
    }
    for (int k = 1; k <= kObjectives; ++k) {
        const Block& b = block(k);
        const QuestObjective kind = quest.*b.kind;
        // These are the kinds for which met() cannot succeed without an object; a kill is included
        // because an object absent at start is not taken for dead.
        const bool needsObject =
            kind == QuestObjective::FindNpc || kind == QuestObjective::TalkToNpc ||
            kind == QuestObjective::TravelTo || kind == QuestObjective::SearchArea ||
            kind == QuestObjective::KillNpc || kind == QuestObjective::DeliverItem;
        // An item is demanded only where met() looks at it, so kinds reported by content need
        // neither reference.
        const bool needsItem =
            kind == QuestObjective::GetItem || kind == QuestObjective::DeliverItem;
        const std::string objective = "objective " + std::to_string(k);
        if (needsObject && !(quest.*b.object)) {
            faults.push_back(objective + " has no qObject" + std::to_string(k) + " to be met at");
        }
        if (needsItem && !(quest.*b.item)) {
            faults.push_back(objective + " has no qItem" + std::to_string(k) + " to be carried");
        }
    }
}

} // namespace game
