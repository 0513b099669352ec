#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/BoundOperation.h"
#include "game/quests/QuestEnums.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class GameManager;
class PlayerLevelManager;
class PlayerStats;
class QuestLogManager;
class ShowMessage;
class UIManager;
class UISkillsAndAttributes;

// One quest of the level: a child of "[Quests]" named by its id. A starter starts it; its phases
// follow its objectives; the quest log lists it while it is not done and the HUD's marker points
// at its current target while it is tracked.
class QuestBase final : public engine::Component {
public:
    bool questStarted = false;
    bool questFailed = false;
    QuestPhase questPhase = QuestPhase::Phase0;
    std::string questId;
    std::string questName;
    int levelReq = 1;
    std::string questReqId;
    QuestRequirement questRequrement = QuestRequirement::None;
    bool prerequestsMet = false;
    std::string dateQuestStarted;
    std::string currentDescription;
    engine::Ref<engine::Node> currentQuestTarget;
    QuestTriggeredBy questTriggeredBy = QuestTriggeredBy::TopicTrigger;
    engine::Ref<engine::Node> questTrigger;
    std::string courierDialog;
    std::string topicTriggerName;
    std::string topicTriggerText = " ";
    engine::Ref<engine::Node> topicTemplate;

    // Objective 1.
    QuestObjective qObjective1 = QuestObjective::None;
    float npcDistance1 = 7.5f;
    engine::Ref<engine::Node> qObject1;
    engine::Ref<engine::Node> qItem1;
    std::string qTopic1;
    std::string qTopic1Text;
    std::vector<engine::BoundOperation> qTopic1Event;
    bool qTopic1ItemGive = false;
    engine::Ref<engine::Node> qTopic1Item;
    std::string qObjectiveDesc1;
    bool qObjective1Done = false;
    std::vector<engine::Ref<engine::Node>> enableGoPhase1;
    bool enable1 = false;
    std::vector<engine::Ref<engine::Node>> disalbeGoPhase1;
    bool showPopupDesc1 = false;
    bool disable1 = false;

    // Objective 2.
    QuestObjective qObjective2 = QuestObjective::None;
    float npcDistance2 = 7.5f;
    engine::Ref<engine::Node> qObject2;
    engine::Ref<engine::Node> qItem2;
    std::string qTopic2;
    std::string qTopic2Text;
    std::vector<engine::BoundOperation> qTopic2Event;
    bool qTopic2ItemGive = false;
    engine::Ref<engine::Node> qTopic2Item;
    std::string qObjectiveDesc2;
    bool qObjective2Done = false;
    std::vector<engine::Ref<engine::Node>> enableGoPhase2;
    bool enable2 = false;
    std::vector<engine::Ref<engine::Node>> disalbeGoPhase2;
    bool showPopupDesc2 = false;
    bool disable2 = false;

    // Objective 3.
    QuestObjective qObjective3 = QuestObjective::None;
    float npcDistance3 = 7.5f;
    engine::Ref<engine::Node> qObject3;
    engine::Ref<engine::Node> qItem3;
    std::string qTopic3;
    std::string qTopic3Text;
    std::vector<engine::BoundOperation> qTopic3Event;
    bool qTopic3ItemGive = false;
    engine::Ref<engine::Node> qTopic3Item;
    std::string qObjectiveDesc3;
    bool qObjective3Done = false;
    std::vector<engine::Ref<engine::Node>> enableGoPhase3;
    bool enable3 = false;
    std::vector<engine::Ref<engine::Node>> disalbeGoPhase3;
    bool showPopupDesc3 = false;
    bool disable3 = false;

    // Objective 4.
    QuestObjective qObjective4 = QuestObjective::None;
    engine::Ref<engine::Node> qObject4;
    engine::Ref<engine::Node> qItem4;
    std::string qTopic4;
    std::string qTopic4Text;
    std::vector<engine::BoundOperation> qTopic4Event;
    std::string qObjectiveDesc4;
    bool qObjective4Done = false;
    std::vector<engine::Ref<engine::Node>> enableGoPhase4;
    bool enable4 = false;
    std::vector<engine::Ref<engine::Node>> disalbeGoPhase4;
    bool showPopupDesc4 = false;
    bool disable4 = false;

    QuestStateUpdater questStateUpdater1 = QuestStateUpdater::ByMessage;
    QuestStateUpdater questStateUpdater2 = QuestStateUpdater::ByMessage;
    QuestStateUpdater questStateUpdater3 = QuestStateUpdater::ByMessage;
    QuestStateUpdater questStateUpdater4 = QuestStateUpdater::ByMessage;
    int goldReward = 0;
    engine::Ref<engine::Node> itemReward;
    int valorReward = 0;
    bool questDone = false;
    std::string nextQuest;

    bool phaseOne = false;
    bool phaseTwo = false;
    bool phaseThree = false;
    bool phaseFour = false;
    bool isQuestLoaded = false;

    // Meets objective k (1 to 4) when it is the one under way: how content reports the
    // objectives no rule can see being met (a book read, a word said).
    void CompleteObjective(int k);
    // Ends the quest as if its last objective had been met.
    void FinishQuest();
    // The quest can no longer be done: it leaves the log and is no longer followed.
    void FailQuest();

    // The number of the objective under way, 0 while none is.
    int objectiveUnderWay() const { return underWay_; }

    void start() override;
    void update() override;

    static void describe(engine::Schema<QuestBase>& s);
    // A quest is found by its id among the children of "[Quests]", and each objective the
    // world can show met needs what it is met by.
    static void validate(const QuestBase& quest, std::vector<std::string>& faults);

private:
    bool running() const { return questStarted && !questDone && !questFailed; }
    // Catches up with what starters and content set: the start, and the objective the phase
    // names.
    void takeUp();
    void begin();
    void enterObjective(int k);
    bool met(int k) const;
    void meet(int k);
    void announce(int k, bool last);
    void finish();
    void startNextQuest();
    // The item is in the player's bag: below the inventory holder.
    bool carried(const engine::Node& item) const;
    bool playerWithin(const engine::Node& place, float distance) const;
    void say(const std::string& line);
    void popup(const std::string& state);
    std::string today() const;

    engine::Ref<engine::Node> playerGo;
    engine::Ref<PlayerLevelManager> lvlManager;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<ShowMessage> showMessage;
    engine::Ref<QuestLogManager> questLogManager;
    engine::Ref<GameManager> gm;
    engine::Ref<UISkillsAndAttributes> uiSA;
    bool messageQuest1 = false;
    bool messageQuest2 = false;
    bool messageQuest3 = false;
    bool messageQuestDone = false;
    bool qTopic1B = false;
    bool qTopic2B = false;
    bool qTopic3B = false;
    bool qTopic4B = false;
    // The inventory holder, below which carried items wait.
    engine::Ref<engine::Node> inventoryHolder;
    bool begun_ = false;
    int underWay_ = 0;
    // Which objectives name an item and an object from the start: one of them gone since was
    // taken and used up, merged into a carried stack, or killed and cleared away.
    std::array<bool, 4> itemGiven_{};
    std::array<bool, 4> objectGiven_{};

public:
    engine::Ref<UIManager> uiManager;
};

} // namespace game
