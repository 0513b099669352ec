/*
 * Each test spawns NPCs, sets fields on their records by hand, advances frames and reads back what
 * the frames made of them. They cover the two ends of an NPC's life: the setup that settles health
 * and respawn days, and the death that switches parts off, drops loot and clears the fight. Setup
 * values are written before the first step, since that frame consumes them; a death is caused by
 * setting health to zero and stepping again. Whether the NPC is due to respawn decides which parts
 * death leaves on, so separate tests cover both outcomes.
 */
#include "engine/physics/CapsuleCollider.h"
#include "game/effects/BilboardLookAt.h"
#include "game/npc/NPCRespawner.h"
#include "tests/game/npc/NpcFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace npctest {
namespace {

// The expected figures fit a multiple of the player's 50, plus a quarter of it (12.5) for a boss,
// with the fraction dropped at the end. VeryEasy gives 42.5, stored as 42; its boss gives 42.5 +
// 12.5 = 55, where rounding down before adding would give 54. Deadly is the exception: a boss gets
// no more than the plain 250.
TEST_F(NpcFixture, HealthComesFromThePlayersBodyByDifficultyAndBoss) {
    struct Case {
        NPCDifficultyLevel difficulty;
        bool boss;
        int health;
    };
    // The player's body is 50.
    const Case cases[] = {
        {NPCDifficultyLevel::SuperEasy, false, 35},
        {NPCDifficultyLevel::SuperEasy, true, 47},
        {NPCDifficultyLevel::VeryEasy, false, 42},
        {NPCDifficultyLevel::VeryEasy, true, 55},
        {NPCDifficultyLevel::Easy, false, 60},
        {NPCDifficultyLevel::Easy, true, 72},
        {NPCDifficultyLevel::Medium, false, 100},
        {NPCDifficultyLevel::Medium, true, 112},
        {NPCDifficultyLevel::Hard, false, 175},
        {NPCDifficultyLevel::Hard, true, 187},
        {NPCDifficultyLevel::Deadly, false, 250},
        {NPCDifficultyLevel::Deadly, true, 250},
        // Not a difficulty of the table: the content's own health stands.
        {static_cast<NPCDifficultyLevel>(9), false, 77},
    };
    // All cases are spawned before the single step, so one setup frame serves them all; the index
    // ties each NPC to its row.
    std::vector<Npc> npcs;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Npc npc = spawnGuard("Npc" + std::to_string(i), {20 + 6.0f * i, 0, 40});
        npc.record->npcDifficulity = cases[i].difficulty;
        npc.record->isBoss = cases[i].boss;
        // 77 matches none of the table's results, so a health left uncomputed shows up in each row
        // but the last, where 77 must stand and become the maximum too.
        npc.record->npcHealth = 77;
        npcs.push_back(npc);
    }
    step();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(npcs[i].record->npcHealth, cases[i].health);
        EXPECT_EQ(npcs[i].record->npcMaxHealth, cases[i].health);
    }
}

// The switch lies at exactly 50: guards turn hostile on reaching it, while bandits stop being
// hostile.
TEST_F(NpcFixture, GuardsAndBanditsFollowTheCrimeScoreAndOthersKeepTheirMind) {
    struct Case {
        NPCFaction faction;
        int crime;
        NPCDisposition disposition;
    };
    const Case cases[] = {
        {NPCFaction::Guards, 49, NPCDisposition::Neutral},
        {NPCFaction::Guards, 50, NPCDisposition::Hostile},
        {NPCFaction::Bandits, 49, NPCDisposition::Hostile},
        {NPCFaction::Bandits, 50, NPCDisposition::Neutral},
        {NPCFaction::Commoners, 80, NPCDisposition::Friendly},
        {NPCFaction::Monster, 0, NPCDisposition::Friendly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.faction) << " at " << c.crime);
        Npc npc = spawnGuard("Npc", {30, 0, 30}, c.faction);
        // Starting from Friendly separates the two groups: guards and bandits must be overwritten,
        // while commoners and monsters must still hold this value afterwards.
        npc.record->npcDisposition = NPCDisposition::Friendly;
        stats->crimeScore = c.crime;
        step(2);
        EXPECT_EQ(npc.record->npcDisposition, c.disposition);
        npc.node->destroy();
        step();
    }
}

// Three loot templates far away, to count their copies by name.
struct LootFixture : NpcFixture {
    std::vector<Node*> loot;
    LootFixture() {
        for (const char* name : {"Sword", "Coins", "Potion"}) {
            loot.push_back(&scene().createTemplate(name));
        }
    }
    // Counts scene roots whose name is exactly the template's plus "(Clone)", so the templates
    // themselves are not counted.
    int copies(const std::string& name) {
        int count = 0;
        for (const auto& root : scene().roots()) {
            count += root->name() == name + "(Clone)" ? 1 : 0;
        }
        return count;
    }
};

// The draw is random, so twelve fixed seeds make the run repeatable, and the test needs both
// outcomes among them. Equal counts of all three items show that one draw decides for the whole
// bag.
TEST_F(LootFixture, DeathRunsOnceAndDropsAllTheLootOrNone) {
    Node& bones = scene().createTemplate("Bones");
    bool dropped = false;
    bool kept = false;
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine->random().seed(seed);
        // The log is captured afresh for each seed, so the line counts below concern a single
        // death.
        log().startCapture();
        Npc npc = spawnGuard("Bandit", {30, 0, 30}, NPCFaction::Bandits);
        npc.record->bonesPrtcl = &bones;
        for (Node* template_ : loot) {
            npc.record->lootBag.emplace_back(template_);
        }
        step();
        npc.record->npcHealth = 0;
        step();
        // Pushed further below zero after death, it does not die again.
        npc.record->npcHealth = -20;
        // Three more frames give a second death time to show itself as another Bones copy or
        // another log line.
        step(3);

        EXPECT_EQ(copies("Bones"), 1);
        const int swords = copies("Sword");
        EXPECT_EQ(copies("Coins"), swords);
        EXPECT_EQ(copies("Potion"), swords);
        ASSERT_LE(swords, 1);
        EXPECT_EQ(log().countLines("Loot Drop!"), swords);
        int draws = 0;
        for (const LogLine& line : log().captured()) {
            draws += line.text.starts_with("Random number is: ") ? 1 : 0;
        }
        // The number is logged when the bag is kept and not when it drops: one sword means no such
        // line, no sword means exactly one.
        EXPECT_EQ(draws, 1 - swords);
        (swords == 1 ? dropped : kept) = true;

        EXPECT_TRUE(npc.record->hasDied);
        // This NPC is not set to respawn, so its record goes off too; one that comes back keeps
        // its record on.
        EXPECT_FALSE(npc.record->enabled());
        EXPECT_FALSE(npc.ai->enabled());
        const auto* capsule = npc.node->getComponent<CapsuleCollider>();
        EXPECT_TRUE(capsule && !capsule->enabled());
        EXPECT_EQ(npc.node->getComponent<BilboardLookAt>(), nullptr);
        EXPECT_TRUE(npc.body->getBool("dead"));
        // Child order matters here: death hides children 3 and 4 by index and leaves child 2
        // showing.
        EXPECT_FALSE(gametest::must(npc.node->child(3)).activeSelf());
        EXPECT_FALSE(gametest::must(npc.node->child(4)).activeSelf());
        EXPECT_TRUE(gametest::must(npc.node->child(2)).activeSelf());

        // The copies are roots of their own and outlive the NPC, so without this the next seed
        // would find two Bones.
        for (const auto& root : scene().roots()) {
            if (root->name().ends_with("(Clone)")) {
                root->destroy();
            }
        }
        npc.node->destroy();
        step();
        log().stopCapture();
    }
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(kept);
}

// Death still completes with an empty bag, but neither log line of the loot draw may appear.
TEST_F(LootFixture, AnEmptyLootBagDrawsNothing) {
    log().startCapture();
    Npc npc = spawnGuard("Bandit", {30, 0, 30});
    step();
    npc.record->npcHealth = 0;
    step();
    EXPECT_TRUE(npc.record->hasDied);
    EXPECT_EQ(log().countLines("Loot Drop!"), 0);
    for (const LogLine& line : log().captured()) {
        EXPECT_FALSE(line.text.starts_with("Random number is: ")) << line.text;
    }
}

TEST_F(NpcFixture, ADeadNpcLeavesTheOpponentsAndTheGameGoesBackToExploring) {
    Npc npc = spawnGuard("Bandit", {30, 0, 30}, NPCFaction::Bandits);
    step();
    // The fight is set up by hand in three places: the manager's list, the AI's own flag and the
    // player's state. Death has to undo all three, or they would disagree.
    manager->addPlayerOpponent(*npc.node);
    npc.ai->addedToPlayerOpponents = true;
    manager->playerState = PlayerState::Fighting;
    npc.record->npcHealth = 0;
    step();
    EXPECT_FALSE(manager->isPlayerOpponent(*npc.node));
    EXPECT_FALSE(npc.ai->addedToPlayerOpponents);
    EXPECT_EQ(manager->playerState, PlayerState::Exploring);
}

TEST_F(NpcFixture, OneThatComesBackVanishesWithItsAgentOff) {
    Npc npc = spawnGuard("Wolf", {30, 0, 30}, NPCFaction::Animal);
    auto& respawner = npc.node->addComponent<NPCRespawner>();
    npc.record->willNpcRespawn = true;
    npc.record->respawnAfterDays = 5;
    step();
    EXPECT_EQ(respawner.daysUntilRespawn, 5);
    // A target and sight of it are planted so that their clearing at death can be seen.
    npc.ai->target = player;
    npc.ai->targetInSight = true;
    npc.record->npcHealth = 0;
    step();
    EXPECT_TRUE(npc.record->hasDied);
    EXPECT_FALSE(npc.ai->target);
    EXPECT_FALSE(npc.ai->targetInSight);
    EXPECT_FALSE(npc.agent->enabled());
    EXPECT_FALSE(npc.ai->enabled());
    EXPECT_FALSE(npc.body->node().activeSelf());
    // The record itself stays on to be woken again.
    EXPECT_TRUE(npc.record->enabled());
    EXPECT_NE(npc.node->getComponent<BilboardLookAt>(), nullptr);
}

// Struck down on its way somewhere, a body that stays keeps its agent on but goes no further:
// it lies where it fell.
TEST_F(NpcFixture, OneThatStaysDeadLiesWhereItFell) {
    Npc npc = spawnGuard("Runner", {20, 0, 20}, NPCFaction::Bandits);
    npc.node->getComponent<SphereCollider>()->setEnabled(false);
    npc.ai->isGuarding = false;
    npc.ai->isPatroling = true;
    Node& far = scene().createNode("PatrolPointFar");
    far.setPosition({20, 0, 45});
    npc.ai->patrolPoints = {&far};
    run(0.5f);
    // The NPC must really be moving first, or lying still afterwards would prove nothing.
    ASSERT_GT(glm::length(npc.agent->velocity()), 1.0f);
    npc.record->npcHealth = 0;
    step();
    const vec3 fell = npc.node->position();
    run(3.0f);
    EXPECT_TRUE(npc.agent->enabled());
    EXPECT_FALSE(npc.agent->hasPath());
    // At the speed asserted above, three more seconds of walking would cover over 3 units, well
    // past the 1 allowed for coming to rest.
    EXPECT_LT(glm::length(npc.node->position() - fell), 1.0f);
}

// The days are left unset here, so setup draws them and writes the same number to both respawner
// and record. A preset value, such as the 5 in the test of the returning wolf, is kept.
TEST_F(NpcFixture, RespawnDaysAreDrawnFromTwoToThirteenOnlyWhenUnset) {
    std::vector<Npc> drawn;
    for (int i = 0; i < 40; ++i) {
        Npc npc = spawnGuard("Deer" + std::to_string(i), {-40 + 2.0f * i, 0, -40});
        npc.node->addComponent<NPCRespawner>();
        npc.record->willNpcRespawn = true;
        drawn.push_back(npc);
    }
    Npc stays = spawnGuard("Stays", {40, 0, 40});
    stays.node->addComponent<NPCRespawner>();
    step();
    std::set<int> seen;
    for (const Npc& npc : drawn) {
        const int days = npc.node->getComponent<NPCRespawner>()->daysUntilRespawn;
        EXPECT_GE(days, 2);
        EXPECT_LE(days, 13);
        EXPECT_EQ(npc.record->respawnAfterDays, days);
        seen.insert(days);
    }
    // Twelve values are possible, so more than five different ones among forty NPCs rules out a
    // constant or a narrow range.
    EXPECT_GT(seen.size(), 5u);
    step();
    // One that does not come back loses its respawner.
    EXPECT_EQ(stays.node->getComponent<NPCRespawner>(), nullptr);
}

TEST_F(NpcFixture, TheBodyWalksForwardsGoingAwayAndBackwardsSliding) {
    struct Case {
        vec3 goal; // from the NPC, which faces +z
        bool walk;
        bool walkBack;
    };
    for (const Case c : {Case{{0, 0, 10}, true, false}, Case{{10, 0, 0}, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.goal.x << ", " << c.goal.z);
        Npc npc = spawn("Walker", {30, 0, 0});
        npc.ai->isPatroling = true;
        scene().destroy(*npc.node->getComponent<BilboardLookAt>());
        Node& a = scene().createNode("PatrolPointA");
        Node& b = scene().createNode("PatrolPointB");
        // A lies where the NPC stands, so the walk being checked is the one to B: straight ahead
        // in the first case, 10 units sideways to {40, 0, 0} in the second.
        a.setPosition({30, 0, 0});
        b.setPosition(vec3{30, 0, 0} + c.goal);
        npc.ai->patrolPoints = {&a, &b};
        run(0.6f);
        EXPECT_EQ(npc.ai->movingState, NPCMovingState::Moving);
        EXPECT_EQ(npc.body->getBool("walk"), c.walk);
        EXPECT_EQ(npc.body->getBool("walk_back"), c.walkBack);
        EXPECT_FALSE(npc.body->getBool("attack"));
        // The NPC's patrol list points at both nodes, so all three go together before the next
        // case builds its own.
        npc.node->destroy();
        a.destroy();
        b.destroy();
        step();
    }
}

} // namespace
} // namespace npctest
