#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/combat/MissileDamager.h"
#include "game/combat/ProjectileStick.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/effects/DestroyAfterTime.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/WeightedInventory.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/ui/ShowMessage.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace combattest {
namespace {

using namespace engine;
using namespace game;

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// tests/game/fixtures/scenes/archery-yard.json: the shipped player, canvas and game manager on
// open ground, a peaceful commoner 8 ahead of the player, a bandit and a skeleton off to the
// sides and a wooden target 25 ahead, the NPCs of the shipped prefab. Everything the player
// shoots with comes from the item catalogue, carried in the bag and put on from its slot.
// Frames run at 50 per second.
struct ArcheryRange {
    static constexpr float kFrame = 0.02f;

    std::unique_ptr<Engine> engine =
        makeGameEngine({.engine = {.contentRoot = kContent, .echoLog = false}});
    Input& input = *engine->service<Input>();
    Node* player = nullptr;
    PlayerStats* stats = nullptr;
    PlayerSkillsAndAttributes* skills = nullptr;
    EquipmentManager* equipment = nullptr;
    WeightedInventory* bag = nullptr;
    WeaponRangedAnimate* bow = nullptr;

    ArcheryRange() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("archery-yard"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        engine->service<Navigation>()->bake();
        player = &gametest::must(scene().find("[Player]"));
        stats = player->getComponent<PlayerStats>();
        skills = player->getComponent<PlayerSkillsAndAttributes>();
        equipment = player->getComponentInChildren<EquipmentManager>();
        bow = player->getComponentInChildren<WeaponRangedAnimate>(true);
        bag = gametest::must(scene().find("_UICanvasGame"))
                  .getComponentInChildren<WeightedInventory>(true);
        if (!bow || !bag) {
            throw std::runtime_error("the shipped player has no bow or no bag");
        }
        step();
        for (const char* npc : {"Commoner", "Bandit", "Skeleton"}) {
            hold(this->npc(npc));
        }
        skills->marksman = 50;
    }

    Scene& scene() { return engine->scene(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    NPC& npc(const std::string& name) {
        return *gametest::must(scene().find("[Enemies]/" + name)).getComponent<NPC>();
    }
    // The NPC stays where it stands: its behaviour is off.
    static void hold(NPC& who) {
        if (auto* ai = who.getComponent<NPCAiNavmesh>()) {
            ai->setEnabled(false);
        }
    }
    void moveTo(NPC& who, const vec3& at) {
        who.node().setPosition(at);
        if (auto* agent = who.getComponent<NavAgent>()) {
            agent->warp(at);
        }
        step();
    }

    // A copy of a catalogue item taken into the bag.
    Item& carry(const std::string& prefab, int stack = 0) {
        std::vector<ContentError> errors;
        Node* made = ContentLoader(*engine).loadTemplate(
            kContent / "prefabs/items" / (prefab + ".json"), errors);
        if (!made) {
            throw std::runtime_error(errors.front().text());
        }
        Node& copy = scene().instantiate(*made, vec3(0, -50, 0), glm::identity<quat>());
        auto* item = copy.getComponent<Item>();
        if (stack > 0) {
            item->currentStackSize = stack;
        }
        bag->AddItemToInventory(&copy);
        step(); // the new row's slots set up
        return *item;
    }
    // The item's slot in the bag's row, clicked to use it with the inventory screen open.
    void useFromSlot(const Item& item) {
        Node& panel = gametest::must(bag->node().findChild("InventoryScrollRect"));
        panel.setActive(true);
        step();
        for (const auto& slot : bag->itemSlots) {
            if (slot && slot->itemInSlot.get() == &item) {
                slot->UseItem();
                panel.setActive(false);
                step();
                return;
            }
        }
        throw std::runtime_error(item.itemName + " has no slot");
    }
    // The bow and a stack of arrows, both put on from the bag.
    Item& arm(const std::string& arrows = "Arrows", int count = 10) {
        useFromSlot(carry("BowWooden"));
        Item& stack = carry(arrows, count);
        useFromSlot(stack);
        step();
        return stack;
    }

    void aim(bool down) { input.pointerButton(MouseButton::Right, down); }
    void draw(bool down) { input.pointerButton(MouseButton::Left, down); }
    // Raised and drawn for `seconds`, then let go with the bow still raised.
    void shoot(float seconds = 0.6f) {
        aim(true);
        step();
        draw(true);
        run(seconds);
        draw(false);
        step(12); // the shot plays and its arrow leaves at the next physics step
        aim(false);
        step();
    }

    // The arrows in flight or stuck somewhere: copies of the templates, wherever they hang.
    std::vector<Node*> arrowsInPlay() {
        std::vector<Node*> found;
        for (MissileDamager* arrow : scene().findComponents<MissileDamager>()) {
            if (!arrow->node().destroyPending()) {
                found.push_back(&arrow->node());
            }
        }
        return found;
    }
};

struct ArcheryYard : ::testing::Test, ArcheryRange {};

std::string textOf(const Ref<Text>& text) {
    const Text* shown = text.get();
    return shown ? shown->text : std::string();
}

// A full draw takes 0.6 s at 50 marksman (10 × 15 = 150) and costs 15 × 0.7125 = 10 stamina;
// at 40 it is 120, costing 12 × 1.15 = 13.
TEST_F(ArcheryYard, TheDrawAndItsCostFollowTheMarksmanSkill) {
    struct Case {
        int marksman;
        float full;
        int frames; // frames of holding the draw until it is full
        int cost;
    };
    const Case cases[] = {{50, 150, 30, 10}, {40, 120, 24, 13}};
    arm("Arrows", 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marksman);
        skills->marksman = c.marksman;
        aim(true);
        step();
        draw(true);
        step(c.frames - 1);
        EXPECT_LT(bow->currentDrawPower(), c.full);
        step();
        EXPECT_FLOAT_EQ(bow->currentDrawPower(), c.full);
        EXPECT_FLOAT_EQ(bow->drawLimit(), c.full);
        step(5);
        EXPECT_FLOAT_EQ(bow->currentDrawPower(), c.full) << "held past full it draws no further";
        const int full = stats->currentStamina = stats->maxStamina;
        draw(false);
        step(12);
        EXPECT_EQ(stats->currentStamina, full - c.cost);
        EXPECT_NEAR(stats->lastStaminaDrain, engine->time().time(), 0.3f);
        EXPECT_FLOAT_EQ(bow->currentDrawPower(), 0);
        aim(false);
        step();
    }
}

// Letting the draw go with the bow raised shoots; lowering the bow first shoots nothing.
TEST_F(ArcheryYard, OnlyAReleaseWithTheBowRaisedShoots) {
    Item& arrows = arm("Arrows", 10);
    shoot();
    EXPECT_EQ(arrows.currentStackSize, 9);
    EXPECT_EQ(arrowsInPlay().size(), 1u);

    aim(true);
    step();
    draw(true);
    run(0.6f);
    aim(false);
    step();
    draw(false);
    run(0.5f);
    EXPECT_EQ(arrows.currentStackSize, 9);
    EXPECT_EQ(bow->fireArrow, 0);

    // With the inventory open the clicks are for its slots: the bow stays down and shoots
    // nothing.
    Node& panel = gametest::must(bag->node().findChild("InventoryScrollRect"));
    panel.setActive(true);
    step();
    shoot();
    EXPECT_EQ(arrows.currentStackSize, 9);
    EXPECT_EQ(arrowsInPlay().size(), 1u);
    panel.setActive(false);
    step();
}

// The last arrow empties the missile slot and leaves the bag; the next frame shows no arrow on
// the bow, and raising it only says there are none.
TEST_F(ArcheryYard, TheLastArrowEmptiesTheSlot) {
    arm("Arrows", 1);
    Node& nocked = gametest::must(bow->nockedArrow());
    EXPECT_TRUE(nocked.activeSelf());
    const auto carried = bag->items.size();
    shoot();
    EXPECT_FALSE(equipment->isWorn(GearKind::Missile));
    EXPECT_EQ(equipment->worn(GearKind::Missile), nullptr);
    EXPECT_EQ(bag->items.size(), carried - 1);
    EXPECT_FALSE(nocked.activeSelf());
    EXPECT_EQ(arrowsInPlay().size(), 1u);

    aim(true);
    step();
    const auto* message =
        gametest::must(scene().find("_UICanvasGame")).getComponentInChildren<ShowMessage>(true);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->message(), "I do not have any arrows left.");
    aim(false);
    step();
}

// Arrows put on from their slot (never through the starting gear) nock the model of their
// material and shoot its template; arrows of another material swapped in change both.
TEST_F(ArcheryYard, ArrowsFromTheSlotNockAndShootTheirMaterial) {
    struct Case {
        const char* prefab;
        const char* model;
    };
    const Case cases[] = {
        {"Arrows", "ArrowIron"},         {"ArrowsSteel", "ArrowSteel"},
        {"ArrowsSilver", "ArrowSilver"}, {"ArrowsImperial", "ArrowImperial"},
        {"ArrowsElven", "ArrowElven"},   {"ArrowsArden", "ArrowArden"},
        {"QuiverSteel", "ArrowSteel"},
    };
    useFromSlot(carry("BowWooden"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Item& arrows = carry(c.prefab, 5);
        useFromSlot(arrows);
        step();
        Node& nocked = gametest::must(bow->nockedArrow());
        EXPECT_EQ(nocked.name(), c.model);
        EXPECT_TRUE(nocked.activeSelf());
        int shown = 0;
        for (const auto& model : gametest::must(nocked.parent()).children()) {
            shown += model->activeSelf() ? 1 : 0;
        }
        EXPECT_EQ(shown, 1);
        shoot();
        const auto flying = arrowsInPlay();
        ASSERT_FALSE(flying.empty());
        EXPECT_EQ(flying.back()->name(), std::string(c.model) + "(Clone)");
    }
}

// An iron arrow takes the draw as a blow at once, the others as a push over one physics step;
// the shipped weights make both leave a full draw at the same speed along the view, their
// weight towards the head.
TEST_F(ArcheryYard, TheDrawSendsTheArrowAlongTheView) {
    struct Case {
        const char* prefab;
        bool blow;
    };
    const Case cases[] = {{"Arrows", true}, {"ArrowsSteel", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        ArcheryRange yard;
        yard.moveTo(yard.npc("Commoner"), {30, 0, -30});
        yard.arm(c.prefab, 5);
        yard.aim(true);
        yard.step();
        yard.draw(true);
        yard.run(0.6f);
        yard.draw(false);
        std::vector<Node*> flying;
        for (int i = 0; i < 20 && flying.empty(); ++i) {
            yard.step();
            flying = yard.arrowsInPlay();
        }
        ASSERT_EQ(flying.size(), 1u);
        auto* body = flying.front()->getComponent<RigidBody>();
        ASSERT_NE(body, nullptr);
        const float mass = body->mass;
        const float pushed = c.blow ? 150 / mass : 150 * kFrame / mass;
        EXPECT_NEAR(body->velocity().z, pushed, 1.0f);
        EXPECT_NEAR(body->velocity().x, 0, 0.5f);
        EXPECT_EQ(body->centerOfMass, vec3(0, 0, 0.25f));
    }
}

// Every arrow shot from a stack takes one arrow's weight off what the player carries, and the
// bag's row shows the smaller stack.
TEST_F(ArcheryYard, ShootingFromAStackLowersTheCarriedWeight) {
    Item& arrows = arm("Arrows", 10);
    const float before = stats->currentWeightF;
    shoot();
    shoot();
    EXPECT_EQ(arrows.currentStackSize, 8);
    EXPECT_NEAR(stats->currentWeightF, before - 2 * arrows.itemWeight, 1e-4);
    bool shown = false;
    for (const auto& slot : bag->itemSlots) {
        if (slot && slot->itemInSlot.get() == &arrows) {
            shown = textOf(slot->stackText) == "8";
        }
    }
    EXPECT_TRUE(shown);
}

// An arrow into the peaceful commoner sticks in it, hurts it and turns it on the player: crime
// +50 and valour -25 shown on the skills screen, the commoner is the opponent. The second arrow
// strikes a foe and adds no crime; the stuck arrow is gone after its time.
TEST_F(ArcheryYard, AnArrowSticksInACommonerAndProvokesIt) {
    arm("Arrows", 10);
    NPC& commoner = npc("Commoner");
    auto* ai = commoner.getComponent<NPCAiNavmesh>();
    const int health = commoner.npcHealth;
    stats->valorScore = 30;
    shoot();
    run(0.5f);
    const auto stuck = arrowsInPlay();
    ASSERT_EQ(stuck.size(), 1u);
    EXPECT_EQ(stuck.front()->parent(), &commoner.node()) << "the arrow hangs in the commoner";
    EXPECT_EQ(stuck.front()->getComponent<RigidBody>(), nullptr);
    const auto* stick = stuck.front()->getComponent<ProjectileStick>();
    EXPECT_TRUE(stick && stick->hit);
    EXPECT_LT(commoner.npcHealth, health);
    EXPECT_EQ(commoner.npcDisposition, NPCDisposition::Hostile);
    EXPECT_TRUE(ai && ai->engagedInCombat);
    EXPECT_EQ(ai ? ai->target.get() : nullptr, player);
    EXPECT_EQ(stats->crimeScore, 50);
    EXPECT_EQ(stats->valorScore, 5);
    auto* screen = gametest::must(scene().find("_UICanvasGame"))
                       .getComponentInChildren<UISkillsAndAttributes>(true);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(textOf(screen->crimeScore), "Crime score: 50");
    EXPECT_EQ(textOf(screen->valorScore), "Valor score: 5");
    auto* manager = gametest::must(scene().find("[GameManager]")).getComponent<GameManager>();
    EXPECT_EQ(manager ? manager->currentOpponentFighting.get() : nullptr, &commoner.node());

    const int hurt = commoner.npcHealth;
    shoot();
    run(0.5f);
    EXPECT_LT(commoner.npcHealth, hurt) << "each arrow strikes once";
    EXPECT_EQ(stats->crimeScore, 50);
    run(10.5f);
    EXPECT_TRUE(arrowsInPlay().empty());
}

// Crime stops rising at 100, and shooting a bandit is never a crime; both still turn hostile.
TEST_F(ArcheryYard, CrimeIsCappedAndBanditsAreFair) {
    struct Case {
        const char* npc;
        int crimeBefore;
        int crimeAfter;
    };
    const Case cases[] = {{"Commoner", 60, 110}, {"Commoner", 100, 100}, {"Bandit", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.npc << " at crime " << c.crimeBefore);
        ArcheryRange yard;
        yard.arm("Arrows", 5);
        NPC& target = yard.npc(c.npc);
        yard.moveTo(target, {0, 0, 8});
        if (&target != &yard.npc("Commoner")) {
            yard.moveTo(yard.npc("Commoner"), {30, 0, -30});
        }
        yard.stats->crimeScore = c.crimeBefore;
        yard.shoot();
        yard.run(0.5f);
        EXPECT_EQ(target.npcDisposition, NPCDisposition::Hostile);
        EXPECT_EQ(yard.stats->crimeScore, c.crimeAfter);
    }
}

// A skeleton takes no harm from arrows; the arrow that struck it is spent all the same.
TEST_F(ArcheryYard, ArrowsDoNotHurtSkeletons) {
    arm("Arrows", 5);
    NPC& skeleton = npc("Skeleton");
    moveTo(npc("Commoner"), {30, 0, -30});
    moveTo(skeleton, {0, 0, 8});
    const int health = skeleton.npcHealth;
    shoot();
    run(0.5f);
    EXPECT_EQ(skeleton.npcHealth, health);
    EXPECT_EQ(stats->crimeScore, 0);
    const auto stuck = arrowsInPlay();
    ASSERT_EQ(stuck.size(), 1u);
    const auto* damager = stuck.front()->getComponent<MissileDamager>();
    EXPECT_TRUE(damager && damager->spent());
}

// An arrow that strikes an NPC bleeds it above and in front of where it stands; one that strikes
// anything else, a skeleton too, raises dust where the thing stands. Each effect plays out and
// is gone after its time.
TEST_F(ArcheryYard, ArrowsBleedNpcsAndRaiseDustFromTheRest) {
    struct Case {
        const char* struck;
        const char* effect;
        const char* notSpawned;
        vec3 offset;
    };
    const Case cases[] = {{"[Enemies]/Commoner", "Blood", "Dust", {0, 0.5f, 0.5f}},
                          {"[Enemies]/Skeleton", "Dust", "Blood", {0, 0, 0.5f}},
                          {"Target", "Dust", "Blood", {0, 0, 0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.struck);
        ArcheryRange yard;
        yard.arm("Arrows", 5);
        // The wooden target is a root; every NPC has a marker of that name too.
        Node* target = nullptr;
        for (const auto& root : yard.scene().roots()) {
            target = root->name() == c.struck ? root.get() : target;
        }
        Node& struck = target ? *target : gametest::must(yard.scene().find(c.struck));
        if (&struck != &yard.npc("Commoner").node()) {
            yard.moveTo(yard.npc("Commoner"), {30, 0, -30});
        }
        if (&struck == &yard.npc("Skeleton").node()) {
            yard.moveTo(yard.npc("Skeleton"), {0, 0, 8});
        }
        const vec3 expected = struck.position() + c.offset;
        const std::string copy = std::string(c.effect) + "(Clone)";
        yard.aim(true);
        yard.step();
        yard.draw(true);
        yard.run(0.6f);
        yard.draw(false);
        Node* fx = nullptr;
        for (int frame = 0; frame < 100 && !fx; ++frame) {
            yard.step();
            fx = yard.scene().find(copy);
        }
        ASSERT_NE(fx, nullptr) << "no " << c.effect;
        EXPECT_EQ(yard.scene().find(std::string(c.notSpawned) + "(Clone)"), nullptr);
        EXPECT_NEAR(glm::distance(fx->position(), expected), 0.0f, 1e-4f)
            << fx->position().x << " " << fx->position().y << " " << fx->position().z;
        const auto* timer = fx->getComponent<DestroyAfterTime>();
        ASSERT_NE(timer, nullptr);
        const float seconds = timer->destroyTimer;
        const int lifeFrames = static_cast<int>(seconds / kFrame + 0.5f);
        yard.step();
        int particles = 0;
        for (const ParticleSystem* ps : fx->getComponentsInChildren<ParticleSystem>()) {
            particles += ps->particleCount();
        }
        EXPECT_GT(particles, 0) << "it plays at once";
        yard.step(lifeFrames - 2);
        EXPECT_EQ(yard.scene().find(copy), fx) << "still there just before its time";
        yard.step(3);
        EXPECT_EQ(yard.scene().find(copy), nullptr) << "gone after " << seconds << " s";
    }
}

// Above 25 marksman an arrow strikes 15% harder, in whole points: 20 is 23.
TEST_F(ArcheryYard, AKeenMarksmanStrikesHarder) {
    struct Case {
        int marksman;
        int damage;
        int removed;
    };
    const Case cases[] = {{25, 20, 20}, {26, 20, 23}, {90, 7, 8}};
    std::vector<ContentError> errors;
    Node* arrowTemplate =
        ContentLoader(*engine).loadTemplate(kContent / "prefabs/missiles/ArrowIron.json", errors);
    ASSERT_NE(arrowTemplate, nullptr);
    NPC& commoner = npc("Commoner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marksman);
        skills->marksman = c.marksman;
        Node& arrow = scene().instantiate(*arrowTemplate, vec3(0, 1, 7), glm::identity<quat>());
        if (auto* damager = arrow.getComponent<MissileDamager>()) {
            damager->missileDamage = c.damage;
        }
        const int health = commoner.npcHealth;
        Collision hit;
        hit.other = &commoner.node();
        hit.point = commoner.node().position();
        arrow.dispatchCollisionEnter(hit);
        arrow.dispatchCollisionEnter(hit);
        EXPECT_EQ(commoner.npcHealth, health - c.removed) << "once, however often it touches";
        step();
    }
}

} // namespace
} // namespace combattest
