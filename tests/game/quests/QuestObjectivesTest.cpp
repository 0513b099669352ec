#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/items/Item.h"
#include "game/npc/NPC.h"
#include "game/quests/QuestBase.h"
#include "game/ui/UIManager.h"
#include "tests/game/quests/Courtyard.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace questtest {
namespace {

using game::QuestBase;
using game::QuestObjective;
using game::QuestPhase;

// A quest of our own under the courtyard's "[Quests]", started at once; it sets up on the next
// frame, as one the level held from the start.
QuestBase& addQuest(Courtyard& c, const std::string& id) {
    Node& node = c.scene().createNode(id, &c.find("[Quests]"));
    auto& quest = node.addComponent<QuestBase>();
    quest.questId = id;
    quest.questName = "A Test of " + id;
    quest.questStarted = true;
    quest.questPhase = QuestPhase::Phase1;
    return quest;
}

Node& place(Courtyard& c, const std::string& name, engine::vec3 at) {
    Node& node = c.scene().createNode(name);
    node.setPosition(at);
    return node;
}

// A copy of the shipped potion lying in the world.
Node& potion(Courtyard& c) {
    Node& copy = c.scene().instantiate(c.find("[Items]/PotionRegenerateHealth50"));
    copy.setPosition({6, 1, -6});
    return copy;
}

struct ObjectiveCase {
    const char* name;
    QuestObjective kind;
    // Gives the first objective its object and item, before the quest sets up.
    std::function<void(Courtyard&, QuestBase&)> setUp;
    // Comes close without meeting it; then meets it.
    std::function<void(Courtyard&, QuestBase&)> notYet;
    std::function<void(Courtyard&, QuestBase&)> meet;
};

class Objectives : public ::testing::TestWithParam<ObjectiveCase> {};

// The first objective is under way until the world shows it met; then the quest moves on to
// the second.
TEST_P(Objectives, AreMetByWhatTheWorldShows) {
    const ObjectiveCase& k = GetParam();
    Courtyard c;
    QuestBase& quest = addQuest(c, "Errand");
    quest.qObjective1 = k.kind;
    quest.qObjective2 = QuestObjective::Misc;
    quest.qObjectiveDesc2 = "next";
    k.setUp(c, quest);
    c.step();
    k.notYet(c, quest);
    c.step(2);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase1);
    EXPECT_FALSE(quest.qObjective1Done);
    k.meet(c, quest);
    c.step(2);
    EXPECT_TRUE(quest.qObjective1Done);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase2);
    EXPECT_EQ(quest.currentDescription, "next");
}

const auto kNoStep = [](Courtyard&, QuestBase&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, Objectives,
    ::testing::Values(
        ObjectiveCase{"KillNpcByHealth", QuestObjective::KillNpc,
                      [](Courtyard& c, QuestBase& q) { q.qObject1 = &c.find("[Enemies]/Guard"); },
                      [](Courtyard& c, QuestBase&) {
                          c.component<game::NPC>("[Enemies]/Guard").npcHealth = 1;
                      },
                      [](Courtyard& c, QuestBase&) {
                          c.component<game::NPC>("[Enemies]/Guard").npcHealth = 0;
                      }},
        ObjectiveCase{"KillNpcClearedAway", QuestObjective::KillNpc,
                      [](Courtyard& c, QuestBase& q) {
                          q.qObject1 = &place(c, "Wolf", {8, 0, -8});
                      },
                      kNoStep, [](Courtyard&, QuestBase& q) { q.qObject1->destroy(); }},
        ObjectiveCase{
            "GetItemTaken", QuestObjective::GetItem,
            [](Courtyard& c, QuestBase& q) { q.qItem1 = &potion(c); }, kNoStep,
            [](Courtyard& c, QuestBase& q) { c.inventory->AddItemToInventory(q.qItem1.get()); }},
        ObjectiveCase{
            "GetItemMergedIntoACarriedStack", QuestObjective::GetItem,
            [](Courtyard& c, QuestBase& q) {
                c.inventory->AddItemToInventory(&potion(c));
                q.qItem1 = &potion(c);
            },
            kNoStep,
            [](Courtyard& c, QuestBase& q) { c.inventory->AddItemToInventory(q.qItem1.get()); }},
        ObjectiveCase{"FindNpcWithinItsDistance", QuestObjective::FindNpc,
                      [](Courtyard& c, QuestBase& q) {
                          q.qObject1 = &c.find("[Enemies]/Guard");
                          q.npcDistance1 = 3;
                      },
                      [](Courtyard& c, QuestBase&) {
                          c.player->setPosition({1.7f, 0.05f, 0.9f});
                      },
                      [](Courtyard& c, QuestBase&) {
                          c.player->setPosition({1.7f, 0.05f, 1.5f});
                      }},
        ObjectiveCase{"DeliverItemNearWhileCarrying", QuestObjective::DeliverItem,
                      [](Courtyard& c, QuestBase& q) {
                          q.qObject1 = &place(c, "Smith", {-8, 0, -8});
                          q.qItem1 = &potion(c);
                      },
                      [](Courtyard& c, QuestBase& q) {
                          c.player->setPosition({-8, 0.05f, -6});
                          c.step(2);
                          c.player->setPosition({0, 0.05f, -7});
                          c.inventory->AddItemToInventory(q.qItem1.get());
                      },
                      [](Courtyard& c, QuestBase&) {
                          c.player->setPosition({-8, 0.05f, -6});
                      }},
        ObjectiveCase{"ReadBookOnlyWhenReported", QuestObjective::ReadBook,
                      [](Courtyard& c, QuestBase& q) {
                          q.qObject1 = &place(c, "Lectern", {0, 0, -7});
                          q.qItem1 = &potion(c);
                      },
                      [](Courtyard& c, QuestBase& q) {
                          c.inventory->AddItemToInventory(q.qItem1.get());
                          q.CompleteObjective(2);
                      },
                      [](Courtyard&, QuestBase& q) { q.CompleteObjective(1); }}),
    [](const auto& test) { return std::string(test.param.name); });

// The last objective met ends the quest: the rewards are paid, the item reward is a copy put in
// the bag, the lists of the objective are switched, the log and the tracking let it go, and
// the quest it leads on to starts.
TEST(QuestEnd, PaysTheRewardsAndStartsTheNextQuest) {
    Courtyard c;
    QuestBase& next = addQuest(c, "Sequel");
    next.questStarted = false;
    next.questPhase = QuestPhase::Phase0;
    QuestBase& quest = addQuest(c, "Errand");
    quest.qObjective1 = QuestObjective::Misc;
    quest.qObjective2 = QuestObjective::Misc;
    quest.goldReward = 40;
    quest.valorReward = 3;
    quest.itemReward = &potion(c);
    quest.nextQuest = "Sequel";
    Node& shown = place(c, "Bridge", {0, 0, 0});
    shown.setActive(false);
    Node& hidden = place(c, "Rubble", {0, 0, 0});
    Node& untouched = place(c, "Camp", {0, 0, 0});
    quest.enableGoPhase2 = {&shown};
    quest.enable2 = true;
    quest.disalbeGoPhase2 = {&hidden};
    quest.disable2 = true;
    quest.disalbeGoPhase1 = {&untouched}; // disable1 stays off
    const int money = c.stats->playerMoney;
    c.step();
    c.manager->trackQuest("Errand");
    ASSERT_TRUE(c.listed(quest));

    quest.CompleteObjective(2);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase1) << "objective 2 is not under way";
    quest.CompleteObjective(1);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase2);
    EXPECT_TRUE(untouched.activeSelf());
    EXPECT_FALSE(quest.questDone);
    quest.CompleteObjective(2);
    EXPECT_TRUE(quest.questDone);
    EXPECT_TRUE(quest.qObjective2Done);
    EXPECT_TRUE(shown.activeSelf());
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_EQ(c.stats->playerMoney, money + 40);
    EXPECT_EQ(c.manager->trackedQuest(), "");
    EXPECT_FALSE(c.listed(quest));
    EXPECT_EQ(c.questLog->questsFinished, 1);
    int potions = 0;
    for (const auto& entry : c.inventory->items) {
        const auto* item = entry ? entry->getComponent<game::Item>() : nullptr;
        potions += item && item->itemName == "Regenerate Health 50" ? item->currentStackSize : 0;
    }
    EXPECT_EQ(potions, 1);
    EXPECT_TRUE(quest.itemReward) << "the reward in the world stays where it is";
    EXPECT_TRUE(next.questStarted);
    EXPECT_EQ(next.questPhase, QuestPhase::Phase1);

    c.step();
    EXPECT_TRUE(c.listed(next));
    EXPECT_EQ(c.message->message(), "New quest: A Test of Sequel");
}

// The fourth objective is the last there can be; an objective with nothing to do after it ends
// the quest at once.
TEST(QuestEnd, ComesAfterTheFourthObjectiveOrBeforeAnEmptyOne) {
    Courtyard c;
    QuestBase& four = addQuest(c, "Long");
    four.qObjective1 = four.qObjective2 = four.qObjective3 = four.qObjective4 =
        QuestObjective::Misc;
    QuestBase& one = addQuest(c, "Short");
    one.qObjective1 = QuestObjective::Misc;
    one.qObjective3 = QuestObjective::Misc; // after an empty second: never reached
    c.step();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(four.questDone) << k;
        four.CompleteObjective(k);
    }
    EXPECT_TRUE(four.questDone);
    EXPECT_TRUE(four.phaseFour);
    one.CompleteObjective(1);
    EXPECT_TRUE(one.questDone);
    EXPECT_FALSE(one.phaseTwo);
}

// A phase set back to an objective done already (a starter walked into again) hands on to the
// next at once, for an objective the world cannot show as for any other, without announcing
// it again.
TEST(QuestEnd, APhaseSetBackHandsOnWithoutAWord) {
    Courtyard c;
    QuestBase& quest = addQuest(c, "Errand");
    quest.qObjective1 = QuestObjective::ReadBook;
    quest.qObjective2 = QuestObjective::Misc;
    quest.qObjectiveDesc2 = "Return the book";
    c.step();
    quest.CompleteObjective(1);
    ASSERT_EQ(quest.questPhase, QuestPhase::Phase2);
    c.message->SendTheMessage("");
    quest.questPhase = QuestPhase::Phase1;
    c.step();
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase2);
    EXPECT_EQ(quest.currentDescription, "Return the book");
    EXPECT_EQ(c.message->message(), "");
    EXPECT_FALSE(quest.questDone);
}

// A popup announcement fills the quest pop-up with what is to be done next.
TEST(QuestEnd, AnnouncesByPopupWhereTheObjectiveAsks) {
    Courtyard c;
    QuestBase& quest = addQuest(c, "Errand");
    quest.qObjective1 = QuestObjective::Misc;
    quest.qObjective2 = QuestObjective::Misc;
    quest.qObjectiveDesc2 = "Cross the bridge";
    quest.questStateUpdater1 = game::QuestStateUpdater::ByQuestPopupDialog;
    c.step();
    c.message->SendTheMessage("");
    quest.CompleteObjective(1);
    auto& ui = c.component<game::UIManager>("_UICanvasGame");
    ASSERT_TRUE(ui.questPopupWindow);
    EXPECT_TRUE(ui.questPopupWindow->activeSelf());
    EXPECT_EQ(ui.questName->text, "A Test of Errand");
    EXPECT_EQ(ui.questDescripton->text, "Cross the bridge");
    EXPECT_EQ(c.message->message(), "") << "the pop-up stands instead of the message line";
}

// A failed quest leaves the log and the tracking and can no longer be finished.
TEST(QuestEnd, AFailedQuestIsNeverDone) {
    Courtyard c;
    QuestBase& quest = addQuest(c, "Errand");
    quest.qObjective1 = QuestObjective::Misc;
    quest.goldReward = 10;
    c.step();
    c.manager->trackQuest("Errand");
    const int money = c.stats->playerMoney;
    quest.FailQuest();
    EXPECT_TRUE(quest.questFailed);
    EXPECT_FALSE(c.listed(quest));
    EXPECT_EQ(c.manager->trackedQuest(), "");
    quest.FinishQuest();
    quest.CompleteObjective(1);
    EXPECT_FALSE(quest.questDone);
    EXPECT_EQ(c.stats->playerMoney, money);
    EXPECT_EQ(c.questLog->questsFinished, 0);
}

// Without a level (no player, no log, no message line) a quest still goes its way.
TEST(QuestEnd, AQuestAloneStillAdvances) {
    auto engine = game::makeGameEngine(
        {.engine = {.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false}});
    Node& node = engine->scene().createNode("Alone");
    auto& quest = node.addComponent<QuestBase>();
    quest.questStarted = true;
    quest.questPhase = QuestPhase::Phase1;
    quest.qObjective1 = QuestObjective::TravelTo;
    quest.qObject1 = &node;
    quest.qObjective2 = QuestObjective::GetItem;
    quest.goldReward = 5;
    engine->step(1.0f / 60);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase1) << "no player comes near";
    quest.CompleteObjective(1);
    engine->step(1.0f / 60);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase2);
    quest.FinishQuest();
    EXPECT_TRUE(quest.questDone);
}

} // namespace
} // namespace questtest
