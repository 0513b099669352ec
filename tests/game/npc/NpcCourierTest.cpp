/*
 * Takes a courier NPC through its delivery frame by frame and checks what the carried stack, the
 * message line, the quest records and the game manager hold afterwards. The fixture's constructor
 * prepares the courier and its package but runs no frame itself, so a test can still add a carried
 * stack or quest fields before the courier acts. Each test then gives it four frames to deliver,
 * and the one about leaving goes on from there with zones and a running fight.
 */
#include "engine/navigation/NavAgent.h"
#include "engine/ui/Text.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/quests/QuestBase.h"
#include "game/ui/ShowMessage.h"
#include "tests/game/items/ItemScene.h"

#include <gtest/gtest.h>

namespace npctest {
namespace {

using engine::Node;
using game::NPCAiNavmesh;

// A courier beside the player in the item level (a bag with its slot row, the message line on
// the game canvas), carrying a package of arrows.
struct CourierTest : ::testing::Test {
    itemtest::ItemScene level{true, false};
    game::ShowMessage* message = nullptr;
    Node* package = nullptr;
    NPCAiNavmesh* courier = nullptr;

    CourierTest() {
        // Health comes from the player's body: with none the courier would be born dead.
        level.find("[Player]").getComponent<game::PlayerSkillsAndAttributes>()->body = 50;
        Node& line = level.scene().createNode("MessageLine", &level.find("_UICanvasGame"));
        line.addComponent<engine::Text>();
        message = &line.addComponent<game::ShowMessage>();

        package = &level.scene().createTemplate("Package");
        package->setTag("Item");
        auto& item = package->addComponent<game::Item>();
        item.itemName = "Arrows";
        item.type = game::ItemType::Missile;
        item.maxStackSize = 20;
        item.currentStackSize = 10;
        item.itemWeight = 0.1f;

        Node& npc = level.scene().createNode("Courier");
        npc.setTag("Npc");
        npc.setPosition({0, 0, 2});
        npc.addComponent<game::NPC>().npcFaction = game::NPCFaction::Commoners;
        courier = &npc.addComponent<NPCAiNavmesh>();
        npc.addComponent<engine::NavAgent>();
        courier->isCourier = true;
        // The package is a template: the courier hands over a copy of it, which is why the first
        // test looks for "Package(Clone)".
        courier->itemToDeliver = package;
    }
};

TEST_F(CourierTest, HandsItsPackageOverIntoACarriedStackAndSaysWhat) {
    // The 5 arrows carried and the package's 10 make 15, below the maximum of 20, so one stack
    // takes them all and no remainder is left. Type, name, weight and maximum repeat the package's
    // values.
    game::Item& carried = level.carry({.node = "Quiver",
                                       .type = game::ItemType::Missile,
                                       .itemName = "Arrows",
                                       .weight = 0.1f,
                                       .maxStack = 20,
                                       .count = 5});
    level.step(4);
    EXPECT_TRUE(courier->deliveredPackage);
    EXPECT_TRUE(courier->shownApproachDialog);
    EXPECT_FALSE(courier->target);
    // The package merged into the carried stack and went.
    EXPECT_EQ(carried.currentStackSize, 15);
    EXPECT_EQ(level.scene().find("Package(Clone)"), nullptr);
    EXPECT_EQ(message->message(), "Courier hands you the Arrows.");
}

TEST_F(CourierTest, AfterDeliveryMakesForTheLastNearerZoneAtLeastFiftyAwayAndLeavesThere) {
    level.step(4);
    ASSERT_TRUE(courier->deliveredPackage);
    std::vector<Node*> zones;
    // Distances are from the courier's start at z = 2. In this order 70 qualifies first, 60
    // replaces it as the nearer one, and 30 is nearer still but under fifty, so zones[1] at z = 62
    // must win.
    for (const float distance : {70.0f, 60.0f, 30.0f}) {
        Node& zone = level.scene().createNode("Zone" + std::to_string(int(distance)));
        zone.setTag("LocationZone");
        zone.setPosition({0, 0, 2 + distance});
        zones.push_back(&zone);
    }
    level.step();
    EXPECT_EQ(courier->target.get(), zones[1]);
    EXPECT_EQ(courier->movingState, game::NPCMovingState::Moving);

    auto* manager = level.find("[GameManager]").getComponent<game::GameManager>();
    // Set so that the last check can see the reference dropped when the courier goes.
    manager->currentOpponentFighting = &courier->node();
    // Stands the courier 7 short of its zone at z = 62, near enough to leave without walking the
    // whole way.
    courier->node().setPosition({0, 0, 55});
    level.step(2);
    EXPECT_EQ(level.scene().find("Courier"), nullptr);
    EXPECT_FALSE(manager->currentOpponentFighting);
}

TEST_F(CourierTest, ADeliveryThatStartsAQuestMovesItsRecordToTheFirstPhase) {
    Node& quests = level.scene().createNode("[Quests]");
    Node& record = level.scene().createNode("SealedPackage", &quests);
    auto& quest = record.addComponent<game::QuestBase>();
    quest.questId = "SealedPackage";
    // A second record beside the named one, to show that the delivery moves the matching quest and
    // not its sibling.
    Node& other = level.scene().createNode("Other", &quests);
    auto& untouched = other.addComponent<game::QuestBase>();
    courier->startsQuest = true;
    courier->questID = "SealedPackage";
    level.step(4);
    ASSERT_TRUE(courier->deliveredPackage);
    EXPECT_EQ(quest.questPhase, game::QuestPhase::Phase1);
    EXPECT_EQ(untouched.questPhase, game::QuestPhase::Phase0);
}

TEST_F(CourierTest, ADeliveryNamingNoQuestOfTheLevelStillHandsThePackageOver) {
    // No quest record is added here, so the id has nothing to move; the hand-over and its message
    // must not depend on finding one.
    courier->startsQuest = true;
    courier->questID = "NoSuchQuest";
    level.step(4);
    EXPECT_TRUE(courier->deliveredPackage);
    EXPECT_EQ(message->message(), "Courier hands you the Arrows.");
}

} // namespace
} // namespace npctest
