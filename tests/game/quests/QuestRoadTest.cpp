#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/quests/QuestBase.h"
#include "game/quests/QuestStartTriggerEnter.h"
#include "tests/game/quests/Courtyard.h"

#include <gtest/gtest.h>

namespace questtest {
namespace {

using game::QuestPhase;

constexpr const char* kStarter = "[Quests]/TheOldGate/Starter";

// Chapter I's quest from the guard's word to the yard beyond the gate: started by the volume
// round the guard, its first step met by taking the key, its second by reaching the yard, and
// its end paid and struck from the log and the tracking.
TEST(TheOldGate, RunsFromTheGuardToTheYardBeyondTheGate) {
    Courtyard c;
    auto& quest = c.component<game::QuestBase>("[Quests]/TheOldGate");
    Node& key = c.find("[Quests]/TheOldGate/Stash/KeyRed");
    const int money = c.stats->playerMoney;
    const int valour = c.stats->valorScore;
    c.step(5);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase0);
    EXPECT_FALSE(c.listed(quest));

    c.enter(kStarter);
    c.manager->trackQuest("TheOldGate");
    c.step();
    EXPECT_TRUE(quest.questStarted);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase1);
    EXPECT_TRUE(quest.phaseOne);
    EXPECT_EQ(quest.dateQuestStarted, "Day 1");
    EXPECT_EQ(quest.currentDescription, "Find the key the bandits took");
    EXPECT_EQ(quest.currentQuestTarget.get(), &key) << "the marker points at the key itself";
    EXPECT_TRUE(c.listed(quest));
    EXPECT_EQ(c.message->message(), "New quest: The Old Gate");

    c.inventory->AddItemToInventory(&key);
    c.step();
    EXPECT_TRUE(quest.qObjective1Done);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase2);
    EXPECT_TRUE(quest.phaseTwo);
    EXPECT_EQ(quest.currentDescription, "Open the old gate with the red key");
    EXPECT_EQ(quest.currentQuestTarget.get(), &c.find("[Quests]/TheOldGate/YardEnd"));
    EXPECT_EQ(c.message->message(), "Quest updated: The Old Gate");

    // Before the gate is not yet beyond it.
    c.player->setPosition({0, 0.05f, 10.5f});
    c.step(2);
    EXPECT_FALSE(quest.questDone);
    c.player->setPosition({0.5f, 0.05f, 15});
    c.step(2);
    EXPECT_TRUE(quest.questDone);
    EXPECT_EQ(c.stats->playerMoney, money + 25);
    EXPECT_EQ(c.stats->valorScore, valour + 5);
    EXPECT_EQ(c.questLog->questsFinished, 1);
    EXPECT_FALSE(c.listed(quest));
    EXPECT_EQ(c.manager->trackedQuest(), "");
    EXPECT_EQ(c.message->message(), "Quest completed: The Old Gate");

    // A finished quest is not started again.
    c.enter(kStarter);
    c.step(2);
    EXPECT_EQ(c.questLog->questsFinished, 1);
    EXPECT_FALSE(c.listed(quest));
    EXPECT_EQ(c.stats->playerMoney, money + 25);
}

// The starter has no once-only guard: a second visit to the guard sets the quest back to its
// first phase. The quest then finds its first step met already and hands on to the second
// without a second announcement.
TEST(TheOldGate, TheStarterEnteredAgainSetsTheFirstPhase) {
    Courtyard c;
    auto& quest = c.component<game::QuestBase>("[Quests]/TheOldGate");
    c.find(kStarter).dispatchTriggerEnter(c.find("[Enemies]/Guard"));
    EXPECT_FALSE(quest.questStarted) << "only the player starts it";

    c.enter(kStarter);
    c.step();
    c.inventory->AddItemToInventory(&c.find("[Quests]/TheOldGate/Stash/KeyRed"));
    c.step();
    ASSERT_EQ(quest.questPhase, QuestPhase::Phase2);
    c.message->SendTheMessage("");

    c.enter(kStarter);
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase1);
    EXPECT_TRUE(quest.questStarted);
    c.step();
    EXPECT_EQ(quest.questPhase, QuestPhase::Phase2);
    EXPECT_EQ(quest.currentDescription, "Open the old gate with the red key");
    EXPECT_EQ(c.message->message(), "");
    EXPECT_EQ(c.questLog->activeQuests.size(), 1u) << "listed once";
}

} // namespace
} // namespace questtest
