#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PostProcessBlur.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/NewCharacterSetup.h"
#include "game/core/PlayerLevelManager.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/UISkillsAndAttributes.h"
#include "game/services/AchievementsGoogle.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UIManager.h"
#include "tests/engine/audio/SoundFiles.h"
#include "tests/game/support/LevelBuilding.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace coretest {

using namespace engine;
using namespace game;

// A level with every node the game state and the player's statistics look up: "[GameManager]",
// "[Player]" with its weapon, cameras, death rig and death window, the game canvas with its
// bars, markers and message line, the character sheet, the touch-controls markers and
// "Achievements", read from a fixture scene file; frames then run at 50 per second.
struct CoreFixture : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    testsupport::ScratchDir dir;
    std::unique_ptr<Engine> engine = makeEngine(dir);
    Input& input = *engine->service<Input>();

    GameManager* manager = nullptr;
    Node* player = nullptr;
    Node* canvas = nullptr;
    PlayerStats* stats = nullptr;
    PlayerSkillsAndAttributes* skills = nullptr;
    PlayerLevelManager* levels = nullptr;
    WeaponMeleeAnimate* weapon = nullptr;
    AudioSource* breath = nullptr;
    Node* deathWindow = nullptr;
    Node* deathCam = nullptr;
    Node* deathUi = nullptr;
    PostProcessBlur* blurFp = nullptr;
    PostProcessBlur* blurTp = nullptr;
    Image* healthBar = nullptr;
    Image* staminaBar = nullptr;
    Image* manaBar = nullptr;
    Text* money = nullptr;
    Text* messageLine = nullptr;
    Node* immortalityBar = nullptr;
    AchievementsGoogle* achievements = nullptr;
    UISkillsAndAttributes* sheet = nullptr;
    std::vector<Node*> redMarkers;

    CoreFixture() {
        audiotest::writeFile(dir.path() / "sounds" / "breath.wav",
                             audiotest::wavBytes({.channels = 1, .rate = 1000, .frames = 2000}));
        // The crest heals on its own; tests that are about it switch it back on.
        settings().setInt("Crest_disabled", 1);
    }

    // A level that is whole runs without a warning.
    void TearDown() override { gametest::expectOnlyInformation(log()); }

    // The game's engine over the scratch content, which has neither bindings nor a platform
    // configuration to read.
    static std::unique_ptr<Engine> makeEngine(const testsupport::ScratchDir& scratch) {
        GameEngineOptions options;
        options.engine = EngineOptions{.contentRoot = scratch.path(), .echoLog = false};
        options.bindings = false;
        options.platformConfig = false;
        return makeGameEngine(options);
    }

    Scene& scene() { return engine->scene(); }
    Settings& settings() { return engine->settings(); }
    Log& log() { return engine->log(); }
    Time& time() { return engine->time(); }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine->step(kFrame);
        }
    }
    // Frames for `seconds` of real time.
    void run(float seconds) { step(static_cast<int>(seconds / kFrame + 0.5f)); }

    Node& child(Node& parent, const std::string& path) {
        return gametest::childAt(scene(), parent, path);
    }

    // The character carried from character creation; without one the default character plays.
    NewCharacterSetup& carryCharacter(CharacterRace race, CharacterCulture culture,
                                      CharacterProfession profession) {
        auto& ncs = scene().createNode("NewCharacter").addComponent<NewCharacterSetup>();
        ncs.characterName = "Ayla";
        ncs.characterRace = race;
        ncs.characterCulture = culture;
        ncs.characterProfession = profession;
        ncs.characterGender = CharacterGender::Female;
        ncs.hairIndex = static_cast<int>(NPCHair::BunHair);
        ncs.facialhairIndex = static_cast<int>(NPCFacialHair::None);
        return ncs;
    }

    // The level of tests/game/fixtures/scenes/core-level.json, read by the game's loader;
    // `body` is the level's physique for the player.
    void build(int body = 100) {
        std::filesystem::create_directories(dir.path() / "prefabs");
        std::filesystem::copy_file(gametest::fixture("death-ui", "prefabs"),
                                   dir.path() / "prefabs" / "death-ui.json",
                                   std::filesystem::copy_options::overwrite_existing);
        const SceneLoadResult loaded =
            ContentLoader(*engine).stageScene(gametest::fixture("core-level"));
        ASSERT_TRUE(loaded.ok()) << loaded.errors.front().text();
        // Staged, so that the physique is set before any component wakes, as in a level. The
        // character sheet is a root of its own after the player, so that it shows what the
        // player's components did in the same frame.
        auto node = [&loaded](const std::string& path) -> Node& {
            return gametest::must(stagedNode(loaded.roots, path));
        };
        manager = node("[GameManager]").getComponent<GameManager>();
        player = &node("[Player]");
        canvas = &node("_UICanvasGame");
        stats = player->getComponent<PlayerStats>();
        skills = player->getComponent<PlayerSkillsAndAttributes>();
        levels = player->getComponent<PlayerLevelManager>();
        skills->body = body;
        weapon = node("[Player]/FPCameraGO/FPCamera/EquipmentGO/WeaponsMeleeGO")
                     .getComponent<WeaponMeleeAnimate>();
        breath = node("[Player]/Breathing").getComponent<AudioSource>();
        deathWindow = &node("_UICanvasGame/PreDeathWindow");
        deathCam = &node("[Player]/DeathCam");
        deathUi = stats->playerDeathUi.get();
        blurFp = node("[Player]/FPCameraGO/FPCamera").getComponent<PostProcessBlur>();
        blurTp =
            node("[Player]/FPCameraGO/TPRoot/TPCamera/TpCamItself").getComponent<PostProcessBlur>();
        healthBar = node("_UICanvasGame/HealthStaminaMana/Health/BarHealth").getComponent<Image>();
        staminaBar =
            node("_UICanvasGame/HealthStaminaMana/Stamina/BarStamina").getComponent<Image>();
        manaBar = node("_UICanvasGame/HealthStaminaMana/Mana/BarMana").getComponent<Image>();
        money = node("_UICanvasGame/InventorySkillsQuestLog/MoneyTxt").getComponent<Text>();
        messageLine = node("_UICanvasGame/Message").getComponent<Text>();
        immortalityBar = &node("_UICanvasGame/HealthStaminaMana/ImmortalityBar");
        achievements = node("Achievements").getComponent<AchievementsGoogle>();
        sheet = node("_UICanvasSheet/Sheet").getComponent<UISkillsAndAttributes>();
        redMarkers = {&node("TouchControls/fireBtnFalseRED"),
                      &node("TouchControls/jumpBtnFalseRED"), &node("_UICanvasGame/InventoryRED"),
                      &node("_UICanvasGame/HealthStaminaMana/StaminaRED")};
        scene().commitStaged(loaded.roots);
    }

    static Node* stagedNode(const std::vector<Node*>& roots, const std::string& path) {
        const auto slash = path.find('/');
        for (Node* root : roots) {
            if (root->name() == path.substr(0, slash)) {
                return slash == std::string::npos ? root : root->findChild(path.substr(slash + 1));
            }
        }
        return nullptr;
    }

    // Keeps stamina where a test put it: regeneration waits until 1 s after the last drain.
    void holdStamina(int value) {
        stats->currentStamina = value;
        stats->lastStaminaDrain = time().time() + 1000;
    }

    bool markersShown() const {
        for (Node* marker : redMarkers) {
            if (!marker->activeSelf()) {
                return false;
            }
        }
        return true;
    }
    bool markersHidden() const {
        for (Node* marker : redMarkers) {
            if (marker->activeSelf()) {
                return false;
            }
        }
        return true;
    }
};

} // namespace coretest
