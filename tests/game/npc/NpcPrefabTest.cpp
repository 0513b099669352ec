#include "engine/graphics/FigurePose.h"
#include "engine/graphics/SpriteFigure.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/game/npc/NpcFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace npctest {
namespace {

// The yard with the NPC the game ships (content/prefabs/npc/Npc.json) in place of the fixture's.
struct ShippedNpc : NpcFixture {
    ShippedNpc() {
        ContentLoader loader(*engine);
        std::vector<ContentError> errors;
        npcTemplate = loader.loadTemplate(
            std::filesystem::path(NC_SOURCE_DIR) / "content/prefabs/npc/Npc.json", errors);
        if (!npcTemplate) {
            ADD_FAILURE() << errors.front().text();
        }
    }
    // The component `T` on `node`; a missing one fails the test loudly.
    template <class T> static T& on(Node& node) {
        T* found = node.getComponent<T>();
        if (!found) {
            throw std::runtime_error("the prefab lacks a component the test needs");
        }
        return *found;
    }
    static SpriteFigure& figureOf(const Npc& npc) {
        return on<SpriteFigure>(gametest::must(npc.node->findChild("base/Figure")));
    }
    int clones(const std::string& name) {
        int count = 0;
        for (const auto& root : scene().roots()) {
            count += root->name() == name + "(Clone)" ? 1 : 0;
        }
        return count;
    }
};

// Fighting the player, the figure shows the body's blow; standing, a flinch of a hit ends by
// itself (its animation's event).
TEST_F(ShippedNpc, ItsFigureShowsItsBlowAndItsFlinchEnds) {
    Npc fighter = spawnGuard("Bandit", {0, 0, 2}, NPCFaction::Bandits);
    Npc bystander = spawnGuard("Commoner", {40, 0, 40}, NPCFaction::Commoners);
    step();
    engagePlayer(fighter, *player);
    bool struck = false;
    for (int frame = 0; frame < 150 && !struck; ++frame) {
        step();
        struck = figureOf(fighter).currentPose() == FigurePose::Attack;
    }
    EXPECT_TRUE(struck) << "the figure never showed a blow";

    bystander.body->setBool("gethit", true);
    step(2);
    EXPECT_EQ(figureOf(bystander).currentPose(), FigurePose::GetHit);
    run(0.6f);
    EXPECT_FALSE(bystander.body->getBool("gethit"));
    EXPECT_EQ(figureOf(bystander).currentPose(), FigurePose::Idle);
}

// Struck down, the NPC lays down its weapon and shield (its children 3 and 4), the figure falls,
// its markers go and its body takes no more blows; the purse it may drop falls to the ground
// and lies there to be taken.
TEST_F(ShippedNpc, AtDeathItsGearGoesItsFigureFallsAndItsPurseLandsOnTheGround) {
    bool dropped = false;
    for (std::uint64_t seed = 0; seed < 12 && !dropped; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        engine->random().seed(seed);
        Npc npc = spawnGuard("Bandit", {30, 0, 30}, NPCFaction::Bandits);
        step();
        npc.record->npcHealth = 0;
        run(1.0f);

        EXPECT_EQ(gametest::must(npc.node->child(3)).name(), "Weapon");
        EXPECT_EQ(gametest::must(npc.node->child(4)).name(), "Shield");
        EXPECT_FALSE(npc.node->child(3)->activeSelf());
        EXPECT_FALSE(npc.node->child(4)->activeSelf());
        EXPECT_EQ(figureOf(npc).currentPose(), FigurePose::Dead);
        EXPECT_FALSE(gametest::must(npc.node->findChild("base/Target")).activeSelf());
        EXPECT_FALSE(on<CapsuleCollider>(*npc.node).enabled());
        EXPECT_FALSE(on<BoxCollider>(*npc.node).enabled());

        dropped = clones("PurseLoot") == 1;
        if (dropped) {
            run(2.0f);
            for (const auto& root : scene().roots()) {
                if (root->name() == "PurseLoot(Clone)") {
                    EXPECT_LT(root->position().y, 0.5f) << "the purse hangs in the air";
                }
            }
        }
        npc.node->destroy();
        step();
    }
    EXPECT_TRUE(dropped) << "no purse in twelve deaths";
}

} // namespace
} // namespace npctest
