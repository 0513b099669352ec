#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/Navigation.h"
#include "game/app/GameEngine.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/npc/NPCDamageSender.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace combattest {
namespace {

using namespace engine;
using namespace game;

const std::filesystem::path kContent = std::filesystem::path(NC_SOURCE_DIR) / "content";

// tests/game/fixtures/scenes/fight-yard.json: the shipped player, canvas and game manager on
// open ground, a bandit at peace 2.9 ahead of the player (where an NPC stops to strike) and a
// skeleton out of the way, both of the shipped NPC prefab. Frames run at 60 per second with the
// desktop's bindings and the silent sound backend, whose voices tell what was played.
struct FightYard {
    static constexpr float kFrame = 1.0f / 60;

    std::unique_ptr<Engine> engine =
        makeGameEngine({.engine = {.contentRoot = kContent, .echoLog = false}});
    Input& input = *engine->service<Input>();
    Node* player = nullptr;
    PlayerStats* stats = nullptr;
    EquipmentManager* equipment = nullptr;
    WeaponMeleeAnimate* weapon = nullptr;

    FightYard() {
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("fight-yard"));
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        engine->service<Navigation>()->bake();
        player = &gametest::must(scene().find("[Player]"));
        stats = player->getComponent<PlayerStats>();
        equipment = player->getComponentInChildren<EquipmentManager>();
        weapon = player->getComponentInChildren<WeaponMeleeAnimate>();
        step();
    }

    Scene& scene() { return engine->scene(); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
            note();
        }
    }
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    NPC& npc(const std::string& name) {
        return *gametest::must(scene().find("[Enemies]/" + name)).getComponent<NPC>();
    }
    // Stands the NPC at `at`, its behaviour switched off so that it stays there.
    void place(NPC& who, const vec3& at) {
        who.node().setPosition(at);
        if (auto* agent = who.getComponent<NavAgent>()) {
            agent->resetPath();
            agent->warp(at);
        }
        if (auto* ai = who.getComponent<NPCAiNavmesh>()) {
            ai->setEnabled(false);
        }
    }
    // A copy of a shipped item worn in its kind's place.
    Item& wear(const std::string& prefab, GearKind kind) {
        std::vector<ContentError> errors;
        Node* made = ContentLoader(*engine).loadTemplate(
            kContent / "prefabs/items" / (prefab + ".json"), errors);
        if (!made) {
            throw std::runtime_error(errors.front().text());
        }
        Node& item = scene().instantiate(*made, vec3(0, -50, 0), glm::identity<quat>());
        equipment->wear(kind, item);
        step();
        return *item.getComponent<Item>();
    }
    // A press of the attack key and the strike that follows it.
    void strike() {
        input.pressKey(Key::E);
        step(6);
        input.releaseKey(Key::E);
        run(0.6f);
    }

    // Every sound started so far, by its voice, in the order they started; read after each
    // frame, since a voice that has played out or been replaced is gone from the backend.
    std::map<VoiceId, std::string> started;
    void note() {
        const Audio* audio = engine->service<Audio>();
        if (!audio) {
            throw std::runtime_error("the game's engine has no sound");
        }
        const auto& backend =
            static_cast<const NullAudioBackend&>(const_cast<Audio*>(audio)->backend());
        for (const auto& [id, voice] : backend.voices()) {
            started.emplace(id, voice.start.file.filename().string());
        }
    }
    // What started after the first `mark` sounds.
    std::vector<std::string> heardSince(std::size_t mark) const {
        std::vector<std::string> files;
        for (const auto& entry : started) {
            if (mark > 0) {
                --mark;
            } else {
                files.push_back(entry.second);
            }
        }
        return files;
    }
    static bool anyOf(const std::vector<std::string>& files,
                      std::initializer_list<const char*> names) {
        return std::any_of(files.begin(), files.end(), [&](const std::string& file) {
            return std::find(names.begin(), names.end(), file) != names.end();
        });
    }
};

struct ShippedFight : ::testing::Test, FightYard {};

const std::initializer_list<const char*> kSwings = {"swing_1.wav", "swing_2.wav", "swing_3.wav"};
const std::initializer_list<const char*> kFlesh = {"hit_flesh_1.wav", "hit_flesh_2.wav",
                                                   "hit_flesh_3.wav"};

// A real swing with the shipped sword: the strike's own event sounds a swing, takes the sword's
// value off the player's stamina and holds off the on-screen attack for half a second.
TEST_F(ShippedFight, ASwingSoundsCostsTheSwordsValueAndCoolsDown) {
    const Item& sword = wear("SwordIron", GearKind::Weapon);
    stats->currentStamina = stats->maxStamina;
    const int full = stats->currentStamina;
    const std::size_t mark = started.size();
    input.pressKey(Key::E);
    step(6);
    input.releaseKey(Key::E);
    int frames = 0;
    while (!stats->coolDown && frames++ < 30) {
        step();
    }
    ASSERT_TRUE(stats->coolDown) << "the strike never swung";
    EXPECT_EQ(stats->currentStamina, full - sword.vendorPrice);
    const auto heard = heardSince(mark);
    EXPECT_TRUE(anyOf(heard, kSwings)) << ::testing::PrintToString(heard);
    run(0.45f);
    EXPECT_TRUE(stats->coolDown);
    run(0.1f);
    EXPECT_FALSE(stats->coolDown);
}

// With the inventory open a click is for its slots, not a swing; closed, the same click swings.
TEST_F(ShippedFight, AClickOnTheOpenInventoryIsNoSwing) {
    wear("SwordIron", GearKind::Weapon);
    stats->currentStamina = stats->maxStamina;
    const int full = stats->currentStamina;
    Node& inventory =
        gametest::must(scene().find("_UICanvasGame/InventoryScreen/InventoryScrollRect"));
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        inventory.setActive(open);
        step();
        input.pointerButton(MouseButton::Left, true);
        step(6);
        input.pointerButton(MouseButton::Left, false);
        run(0.6f);
        EXPECT_EQ(stats->currentStamina < full, !open);
    }
}

// The sword reaches an NPC that stands where NPCs stop to strike (2.9) and one as far as an NPC's
// own blow reaches (3); one further off, though its sight volume holds the player, is not struck.
// Flesh sounds as flesh, bone as bone.
TEST_F(ShippedFight, TheSwordReachesAsFarAsAnNpcsBlow) {
    struct Case {
        const char* npc;
        float distance;
        bool struck;
        std::initializer_list<const char*> sounds;
    };
    const Case cases[] = {
        {"Bandit", 1.0f, true, kFlesh},
        {"Bandit", 2.9f, true, kFlesh},
        {"Bandit", 3.0f, true, kFlesh},
        {"Bandit", 3.6f, false, {}},
        {"Skeleton", 2.9f, true, {"hit_bone_1.wav", "hit_bone_2.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.npc << " at " << c.distance);
        FightYard yard;
        yard.wear("SwordIron", GearKind::Weapon);
        NPC& struck = yard.npc(c.npc);
        for (const char* other : {"Bandit", "Skeleton"}) {
            if (&yard.npc(other) != &struck) {
                yard.place(yard.npc(other), {20, 0, 20});
            }
        }
        yard.place(struck, {0, 0, c.distance});
        yard.step(2);
        const int before = struck.npcHealth;
        const std::size_t mark = yard.started.size();
        yard.strike();
        const auto heard = yard.heardSince(mark);
        EXPECT_EQ(struck.npcHealth < before, c.struck);
        if (c.struck) {
            EXPECT_TRUE(anyOf(heard, kSwings)) << ::testing::PrintToString(heard);
            EXPECT_TRUE(anyOf(heard, c.sounds)) << ::testing::PrintToString(heard);
        }
    }
}

// The shipped NPC's body flinches from whatever it is doing, and takes that up again once the
// flinch has played; a dead body does not flinch.
TEST_F(ShippedFight, AnNpcFlinchesFromAnyStateButDeath) {
    struct Case {
        const char* doing; // the body's flag raised before the blow
        const char* state; // the state it plays then, and again after the flinch
    };
    NPC& bandit = npc("Bandit");
    place(bandit, {0, 0, 6});
    bandit.setEnabled(false); // the record would set the body's flags from its own state
    Animator& body = *bandit.animBase.get();
    for (const Case c : {Case{"walk", "Walk"}, Case{"walk_back", "WalkBack"},
                         Case{"attack", "Attack"}, Case{"dead", "Dead"}}) {
        SCOPED_TRACE(c.doing);
        body.setBool(c.doing, true);
        run(0.2f); // past the cross-fade into it
        ASSERT_EQ(body.currentStateName(), c.state);
        body.setBool("gethit", true);
        step(2);
        const bool dead = std::string(c.doing) == "dead";
        EXPECT_EQ(body.currentStateName(), dead ? "Dead" : "GetHit");
        if (!dead) {
            run(0.5f);
            EXPECT_FALSE(body.getBool("gethit"));
            EXPECT_EQ(body.currentStateName(), c.state);
        }
        body.setBool(c.doing, false);
        body.setBool("gethit", false);
        run(0.2f);
    }
}

// An NPC's blow sounds as the rules say: on a raised wooden shield as wood, on a steel one as
// metal, on the player unguarded as a wound; every sound of the player and the NPCs plays among
// the effects.
TEST_F(ShippedFight, AnNpcsBlowSoundsOnTheShieldOrTheWound) {
    struct Case {
        const char* shield;
        bool block;
        std::initializer_list<const char*> sounds;
    };
    const Case cases[] = {
        {"ShieldWooden", true, {"block_wood.wav", "hit_wood_1.wav", "hit_wood_2.wav"}},
        {"ShieldSteel", true, {"block_metal_1.wav", "block_metal_2.wav"}},
        {"ShieldSteel", false, kFlesh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shield << (c.block ? " raised" : " lowered"));
        FightYard yard;
        yard.wear("SwordIron", GearKind::Weapon);
        yard.wear(c.shield, GearKind::Shield);
        NPC& bandit = yard.npc("Bandit");
        yard.place(bandit, {0, 0, 2.9f});
        if (c.block) {
            yard.input.pressKey(Key::Q);
        }
        yard.step(3);
        const int health = yard.stats->currentHealth;
        const std::size_t mark = yard.started.size();
        bandit.getComponent<NPCAiNavmesh>()->target = yard.player;
        auto& sender = *bandit.node().getComponentInChildren<NPCDamageSender>();
        sender.CanInflictDamage();
        yard.step(2);
        const auto heard = yard.heardSince(mark);
        EXPECT_TRUE(anyOf(heard, {"swing_1.wav", "swing_2.wav"}))
            << ::testing::PrintToString(heard);
        EXPECT_TRUE(anyOf(heard, c.sounds)) << ::testing::PrintToString(heard);
        EXPECT_EQ(yard.stats->currentHealth < health, !c.block);
    }
    for (const char* root : {"[Player]", "[Enemies]"}) {
        for (const AudioSource* source :
             gametest::must(scene().find(root)).getComponentsInChildren<AudioSource>(true)) {
            EXPECT_EQ(source->outputGroup.name, "Effects") << source->node().path();
        }
    }
}

// An NPC's blow draws from the NPC's own stream: however much the game and other NPCs have
// drawn before, the same blow sets the same wait before the next.
TEST_F(ShippedFight, AnNpcsBlowDrawsFromItsOwnStream) {
    float waits[2] = {};
    for (int drawnBefore : {0, 1}) {
        FightYard yard;
        NPC& bandit = yard.npc("Bandit");
        yard.place(bandit, {0, 0, 2.9f});
        yard.step();
        for (int i = 0; i < 50 * drawnBefore; ++i) {
            yard.engine->random().range(0.0f, 1.0f);
            yard.npc("Skeleton").stream().range(0.0f, 1.0f);
        }
        auto* ai = bandit.getComponent<NPCAiNavmesh>();
        ai->target = yard.player;
        bandit.node().getComponentInChildren<NPCDamageSender>()->CanInflictDamage();
        yard.step();
        waits[drawnBefore] = ai->attackCooldown;
    }
    EXPECT_GT(waits[0], 0);
    EXPECT_FLOAT_EQ(waits[0], waits[1]);
}

} // namespace
} // namespace combattest
