#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BackstabChecker.h"
#include "game/combat/PlayerDeathCamera.h"
#include "game/combat/ShieldBashDamager.h"
#include "game/npc/GetHitSwitch.h"
#include "game/npc/SQ05Undead.h"
#include "tests/game/combat/CombatFixture.h"

namespace combattest {
namespace {

using D = NPCDifficultyLevel;

struct BashAndBackstabTest : CombatFixture {
    ShieldBashDamager* bash = nullptr;

    void SetUp() override {
        arm(20);
        Node& volume =
            scene().createNode("Bash", &find("[Player]/FPCameraGO/FPCamera/EquipmentGO/ShieldsGO"));
        bash = &volume.addComponent<ShieldBashDamager>();
        bash->wepAnim = weapon;
        step();
    }
    void bashInto(const Npc& npc) { bash->node().dispatchTriggerEnter(*npc.root); }
};

// A bash dazes whoever it touches; a peaceful NPC turns on the player, and unless it is a bandit
// the bash is a crime that lifts the score to 20 and no further.
TEST_F(BashAndBackstabTest, ABashDazesAndMayBeACrime) {
    struct Case {
        const char* label;
        NPCDisposition disposition;
        NPCFaction faction;
        NPCDisposition after;
        bool engaged;
        int crime;
    };
    const Case cases[] = {
        {"commoner", NPCDisposition::Neutral, NPCFaction::None, NPCDisposition::Hostile, true, 20},
        {"bandit", NPCDisposition::Neutral, NPCFaction::Bandits, NPCDisposition::Hostile, true, 0},
        {"ally", NPCDisposition::Ally, NPCFaction::Bandits, NPCDisposition::Ally, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        stats->crimeScore = 0;
        Npc npc = makeNpc("Someone", {0, 0, 1}, D::Easy, 100);
        npc.record->npcDisposition = c.disposition;
        npc.record->npcFaction = c.faction;
        bashInto(npc);
        EXPECT_FALSE(npc.sender->dazed) << "only while a bash is under way";
        EXPECT_TRUE(bash->call("BashingActivator"));
        EXPECT_TRUE(weapon->bashing);
        bashInto(npc);
        EXPECT_EQ(npc.record->npcDisposition, c.after);
        EXPECT_EQ(npc.ai->engagedInCombat, c.engaged);
        EXPECT_TRUE(npc.sender->dazed);
        EXPECT_EQ(npc.record->npcHealth, 100);
        EXPECT_EQ(stats->crimeScore, c.crime);
        bashInto(npc);
        EXPECT_EQ(stats->crimeScore, c.crime) << "a second bash";
        weapon->bashing = false;
        npc.root->destroy();
        step();
    }
}

// Kept as it stands: the bash lingers until the next damage window opens or a charge's reset
// ends, so a later touch still dazes.
TEST_F(BashAndBackstabTest, TheBashLingersUntilTheWeaponClearsIt) {
    bash->BashingActivator();
    run(2);
    EXPECT_TRUE(weapon->bashing);
    weapon->DealTheDamageToNpc(1);
    EXPECT_FALSE(weapon->bashing);
}

// Two overlapping volumes behind NPCs: leaving one keeps the marker, leaving both clears it.
TEST_F(BashAndBackstabTest, OverlappingBackstabVolumes) {
    Npc left = makeNpc("Left", {0, 0, 1}, D::Easy, 100);
    Npc right = makeNpc("Right", {1, 0, 1}, D::Easy, 100);
    auto& behindLeft = scene().createNode("Behind", left.root).addComponent<BackstabChecker>();
    auto& behindRight = scene().createNode("Behind", right.root).addComponent<BackstabChecker>();
    step();
    behindLeft.node().dispatchTriggerEnter(*player);
    behindRight.node().dispatchTriggerEnter(*player);
    EXPECT_TRUE(weapon->backstab);
    EXPECT_TRUE(weapon->backstabs);
    behindLeft.node().dispatchTriggerEnter(*player);
    behindLeft.node().dispatchTriggerExit(*player);
    EXPECT_TRUE(weapon->backstab || weapon->backstabs);
    EXPECT_FALSE(behindLeft.playerInBackstab);
    behindRight.node().dispatchTriggerExit(*player);
    EXPECT_FALSE(weapon->backstab);
    EXPECT_FALSE(weapon->backstabs);
    Node& stranger = scene().createNode("Stranger");
    behindRight.node().dispatchTriggerEnter(stranger);
    EXPECT_FALSE(weapon->backstab);
}

// The governed NPC turns monster with the one it follows, and dies when that one dies, at
// exactly 0 too, or is gone; once dead it is left alone.
TEST_F(BashAndBackstabTest, AnUndeadFollowsItsMaster) {
    struct Case {
        const char* label;
        int masterHealth;
        bool masterGone;
        int after;
    };
    const Case cases[] = {
        {"master alive", 10, false, 150},
        {"master at exactly 0", 0, false, -50},
        {"master below 0", -5, false, -50},
        {"master gone", 10, true, -50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Npc master = makeNpc("Master", {0, 0, 5}, D::Easy, c.masterHealth);
        Npc undead = makeNpc("Undead", {0, 0, 6}, D::Easy, 150);
        auto& tie = undead.root->addComponent<SQ05Undead>();
        tie.npc = master.record;
        tie.myNpc = undead.record;
        if (c.masterGone) {
            master.root->destroy();
        }
        step(5);
        EXPECT_EQ(undead.record->npcHealth, c.after);
        EXPECT_NE(undead.record->npcFaction, NPCFaction::Monster);
        undead.root->destroy();
        if (!c.masterGone) {
            master.root->destroy();
        }
        step();
    }
    Npc master = makeNpc("Master", {0, 0, 5}, D::Easy, 10);
    Npc undead = makeNpc("Undead", {0, 0, 6}, D::Easy, 150);
    auto& tie = undead.root->addComponent<SQ05Undead>();
    tie.npc = master.record;
    tie.myNpc = undead.record;
    master.record->npcDisposition = NPCDisposition::Hostile;
    step();
    EXPECT_EQ(undead.record->npcFaction, NPCFaction::Monster);
    EXPECT_EQ(undead.record->npcDisposition, NPCDisposition::Hostile);
}

// The body's events end the flinch and hide the parts of a fallen NPC.
TEST_F(BashAndBackstabTest, TheHitSwitchEvents) {
    Npc npc = makeNpc("Bandit", {0, 0, 1}, D::Easy, 100);
    Node& base = npc.body->node();
    auto& hits = base.addComponent<GetHitSwitch>();
    hits.anim = npc.body;
    Node& figure = scene().createNode("Figure", &scene().createNode("Armature", &base));
    Node& markers = scene().createNode("Target", &base);
    for (int i = 0; i < 5; ++i) {
        scene().createNode("Part" + std::to_string(i), &figure);
    }
    npc.body->setBool("gethit", true);
    EXPECT_EQ(base.callOnComponents("SetToggleOk"), 1);
    EXPECT_FALSE(npc.body->getBool("gethit"));
    hits.DisableTargetLock();
    EXPECT_FALSE(markers.activeSelf());
    hits.DisableCollision();
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(figure.child(static_cast<std::size_t>(i))->activeSelf());
    }
    EXPECT_TRUE(figure.child(4)->activeSelf());
}

// The released death camera rolls as it falls and lies still on the ground; an NPC under it
// does not stop the roll.
TEST_F(BashAndBackstabTest, TheDeathCameraFallsAndLands) {
    Node& rig = scene().createNode("DeathCam");
    rig.setPosition({0, 3, 0});
    auto& body = rig.addComponent<RigidBody>();
    rig.addComponent<SphereCollider>();
    auto& fall = rig.addComponent<PlayerDeathCamera>();
    Npc npc = makeNpc("Bandit", {5, 0, 5}, D::Easy, 100);
    rig.dispatchCollisionEnter({.other = npc.root});
    EXPECT_FALSE(fall.grounded);
    run(3);
    EXPECT_TRUE(fall.grounded);
    EXPECT_TRUE(body.freezeRotation);
    EXPECT_LT(rig.position().y, 1);
}

} // namespace
} // namespace combattest
