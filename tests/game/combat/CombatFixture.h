/*
 * Runs the combat level in a headless test engine and hands each test direct pointers to the
 * player's components, so that it can set state, press keys, advance frames and read the outcome.
 * The constructor loads the scene, looks the components up and runs one frame; after that, game
 * time moves on through step, which run and several helpers call. Helpers that arm the player or
 * create an NPC step once before they return, so a test starts from settled state. Results are
 * read from the components, from the interface nodes or from the engine's captured log.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/combat/PlayerHitCamera.h"
#include "game/combat/PreDeathFunctions.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/npc/NPCDamageSender.h"
#include "tests/game/support/LevelBuilding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace combattest {

using namespace engine;
using namespace game;

// The level of tests/game/fixtures/scenes/combat-level.json: the player with the melee weapon,
// its sibling controllers, the hit camera and the equipment; the game canvas with the
// power-attack indicator, the damage numbers, the two splashes and the death window. Frames run
// at 50 per second with the desktop's bindings; the crest is off so that health stays put.
struct CombatFixture : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    // Must stay declared before input: members are initialised in declaration order, and input is
    // bound by asking this engine for its service.
    std::unique_ptr<Engine> engine = makeEngine();
    Input& input = *engine->service<Input>();
    GameManager* manager = nullptr;
    Node* player = nullptr;
    PlayerStats* stats = nullptr;
    PlayerSkillsAndAttributes* skills = nullptr;
    EquipmentManager* equipment = nullptr;
    WeaponMeleeAnimate* weapon = nullptr;
    PlayerHitCamera* hitCamera = nullptr;
    PreDeathFunctions* deathWindow = nullptr;
    Item* sword = nullptr;
    Item* shield = nullptr;
    // Counts up with each makeItem call, so no two items made by one test share an id.
    int nextItemId = 9000;

    // Static because it runs as the initialiser of the engine member, before the fixture's
    // constructor body.
    static std::unique_ptr<Engine> makeEngine(bool physics = true) {
        GameEngineOptions options;
        options.engine =
            EngineOptions{.contentRoot = std::string(NC_SOURCE_DIR) + "/content", .echoLog = false};
        options.physics = physics;
        return makeGameEngine(options);
    }

    CombatFixture() {
        // Set before the scene is loaded, so that the value is already in place when the level's
        // components start.
        engine->settings().setInt("Crest_disabled", 1);
        const SceneLoadResult loaded =
            ContentLoader(*engine).loadScene(gametest::fixture("combat-level"));
        // A gtest ASSERT cannot be used in a constructor, so a level that fails to load throws;
        // gtest then reports the first load error as the test's failure.
        if (!loaded.ok()) {
            throw std::runtime_error(loaded.errors.front().text());
        }
        manager = find("[GameManager]").getComponent<GameManager>();
        player = &find("[Player]");
        stats = player->getComponent<PlayerStats>();
        skills = player->getComponent<PlayerSkillsAndAttributes>();
        equipment = player->getComponentInChildren<EquipmentManager>();
        weapon = player->getComponentInChildren<WeaponMeleeAnimate>();
        hitCamera = player->getComponentInChildren<PlayerHitCamera>();
        deathWindow = find("_UICanvasGame/PreDeathWindow").getComponent<PreDeathFunctions>();
        // The first frame lets the loaded components start before the test body touches them.
        step();
    }

    Node& find(const std::string& path) { return gametest::must(scene().find(path)); }
    Scene& scene() { return engine->scene(); }
    Log& log() { return engine->log(); }
    float now() { return engine->time().time(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    // Rounds to the nearest whole frame, because a quotient such as 1.6 / 0.02 may come out just
    // under 80 and a bare cast would drop a frame. Less than half a frame, under 0.01 s, runs
    // nothing.
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    // Only creates the item on a node of its own; the caller puts it on with equipment->wear and
    // steps for it to take effect.
    Item& makeItem(const std::string& name, ItemType type, int power, const std::string& model) {
        Node& n = scene().createNode(name);
        n.setTag("Item");
        auto& item = n.addComponent<Item>();
        item.setItemId(nextItemId++);
        item.type = type;
        item.itemName = name;
        item.itemGOName = model;
        item.powerScore = power;
        item.itemWeight = 5;
        return item;
    }
    // A sword of `damage` in the hand (no melee bonus), and a shield on the arm if asked.
    void arm(int damage, bool withShield = true) {
        skills->meleeMOD = 0;
        sword = &makeItem("Sword", ItemType::Weapon, damage, "Sword");
        equipment->wear(GearKind::Weapon, sword->node());
        // Without a shield the member keeps its former value, which is null in a fresh fixture.
        if (withShield) {
            shield = &makeItem("Wood Shield", ItemType::Shield, 5, "Shield");
            equipment->wear(GearKind::Shield, shield->node());
        }
        // The equipment's figures follow the worn items on the next frame. A test that later
        // changes powerScore on the sword or shield has to step for the same reason.
        step();
    }

    // The key is still down on return, so a test can look at the held state, and a later step goes
    // on holding it until the key is released.
    void holdKey(Key key, float seconds) {
        input.pressKey(key);
        run(seconds);
    }
    // Spends one frame so that the game sees the release. A test that must watch every frame from
    // the release on calls input.releaseKey itself.
    void releaseKey(Key key) {
        input.releaseKey(key);
        step();
    }

    // Compares whole lines, not parts of them, and looks through all that the log has captured, so
    // a line from an earlier blow of the same test also counts. Use timesLogged where the number
    // of occurrences matters.
    bool logged(const std::string& text) const {
        const auto& lines = engine->log().captured();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const LogLine& line) { return line.text == text; });
    }
    int timesLogged(const std::string& text) const {
        const auto& lines = engine->log().captured();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const LogLine& line) { return line.text == text; }));
    }
    // An NPC as the prefab makes one: the root tagged "Npc" (or "Skeleton") with its record and
    // behaviour, and the body "base" with its controller and the damage sender.
    struct Npc {
        // These pointers own nothing. The body and sender sit on a child of root, so none of the
        // five may be used once root has been destroyed.
        Node* root = nullptr;
        NPC* record = nullptr;
        NPCAiNavmesh* ai = nullptr;
        NPCDamageSender* sender = nullptr;
        Animator* body = nullptr;
    };
    // Making an NPC advances the whole level by one frame, so held keys and running timers move on
    // by 0.02 s too.
    Npc makeNpc(const std::string& name, const vec3& at, NPCDifficultyLevel difficulty, int health,
                const char* tag = "Npc") {
        // Root, record, behaviour and the body with its controller are put together inside one
        // batch, so the tree is complete when endBatch is given its root.
        scene().beginBatch();
        Node& root = scene().createNode(name);
        root.setTag(tag);
        root.setPosition(at);
        Npc made;
        made.root = &root;
        made.record = &root.addComponent<NPC>();
        made.record->npcDifficulity = difficulty;
        made.record->npcHealth = health;
        made.ai = &root.addComponent<NPCAiNavmesh>();
        Node& base = scene().createNode("base", &root);
        made.body = &base.addComponent<Animator>();
        made.body->controller = AssetPath{"animations/tp_knight.json"};
        made.record->animBase = made.body;
        made.sender = &base.addComponent<NPCDamageSender>();
        scene().endBatch({&root});
        // The record derives its health from the player's body as it starts; the test's own
        // number comes after.
        step();
        made.record->npcHealth = health;
        return made;
    }
    // The weapon's trigger volume meets the NPC.
    void strike(const Npc& npc) { weapon->node().dispatchTriggerEnter(*npc.root); }
    // Searches from the end, so the newest match wins, and gives null when there is none. The
    // pointer refers to the log's own entry; read it before stepping again, as new lines may move
    // it.
    const LogLine* lastLine(const std::string& text) const {
        const auto& lines = engine->log().captured();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
            if (it->text == text) {
                return &*it;
            }
        }
        return nullptr;
    }

    // Returns a reference to the live text, so copy it if the value must survive later frames. A
    // node without a Text throws, which fails the test with the node's name.
    const std::string& itemText(const std::string& name) {
        auto* text =
            find("_UICanvasGame/HealthStaminaMana/Health_NPC_01/" + name).getComponent<Text>();
        if (!text) {
            throw std::runtime_error(name + " has no text");
        }
        return text->text;
    }

    // Throws instead of returning null, so callers can chain getBool directly and a wrong path
    // names itself in the failure.
    Animator& animatorOf(const std::string& path) {
        if (auto* animator = find(path).getComponent<Animator>()) {
            return *animator;
        }
        throw std::runtime_error(path + " has no animator");
    }
};

} // namespace combattest
