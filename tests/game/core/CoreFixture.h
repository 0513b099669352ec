#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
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
#include "game/GameComponents.h"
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

#include <memory>
#include <string>
#include <vector>

namespace coretest {

using namespace engine;
using namespace game;

// A level with every node the game state and the player's statistics look up: "[GameManager]",
// "[Player]" with its weapon, cameras, death rig and death window, the game canvas with its
// bars, markers, message line and character sheet, the touch-controls markers and
// "Achievements". The scene is built in one batch, so that every field is set before any
// component wakes, as a loaded level is; frames then run at 50 per second.
struct CoreFixture : ::testing::Test {
    static constexpr float kFrame = 0.02f;

    testsupport::ScratchDir dir;
    std::unique_ptr<Engine> engine = makeEngine(dir);
    Input& input = engine->addService(std::make_unique<Input>(*engine));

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
        installAudio(*engine);
        audiotest::writeFile(dir.path() / "sounds" / "breath.wav",
                             audiotest::wavBytes({.channels = 1, .rate = 1000, .frames = 2000}));
        // The crest heals on its own; tests that are about it switch it back on.
        settings().setInt("Crest_disabled", 1);
    }

    // A level that is whole runs without a warning.
    void TearDown() override { gametest::expectOnlyInformation(log()); }

    static std::unique_ptr<Engine> makeEngine(const testsupport::ScratchDir& scratch) {
        auto made = std::make_unique<Engine>(
            EngineOptions{.contentRoot = scratch.path(), .echoLog = false});
        registerGameComponents(made->registry());
        made->log().startCapture();
        return made;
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

    // Builds the level; `body` is the level's physique for the player.
    void build(int body = 100) {
        scene().beginBatch();
        std::vector<Node*> roots;

        Node& gm = scene().createNode("[GameManager]");
        gm.setTag("GameManager");
        manager = &gm.addComponent<GameManager>();
        gm.addComponent<Level>();
        roots.push_back(&gm);

        canvas = &scene().createNode("_UICanvasGame");
        roots.push_back(canvas);
        auto& ui = canvas->addComponent<UIManager>();
        immortalityBar = &child(*canvas, "HealthStaminaMana/ImmortalityBar");
        immortalityBar->setActive(false);
        ui.ImmortalityHealthbar = immortalityBar;
        healthBar = &child(*canvas, "HealthStaminaMana/Health/BarHealth").addComponent<Image>();
        staminaBar = &child(*canvas, "HealthStaminaMana/Stamina/BarStamina").addComponent<Image>();
        manaBar = &child(*canvas, "HealthStaminaMana/Mana/BarMana").addComponent<Image>();
        money = &child(*canvas, "InventorySkillsQuestLog/MoneyTxt").addComponent<Text>();
        Node& message = child(*canvas, "Message");
        messageLine = &message.addComponent<Text>();
        message.addComponent<ShowMessage>();
        child(*canvas, "Crest_enabled");

        Node& touch = scene().createNode("TouchControls");
        roots.push_back(&touch);
        redMarkers = {&child(touch, "fireBtnFalseRED"), &child(touch, "jumpBtnFalseRED"),
                      &child(*canvas, "InventoryRED"),
                      &child(*canvas, "HealthStaminaMana/StaminaRED")};
        for (Node* marker : redMarkers) {
            marker->setActive(false);
        }

        Node& ach = scene().createNode("Achievements");
        achievements = &ach.addComponent<AchievementsGoogle>();
        roots.push_back(&ach);

        deathUi = &scene().createTemplate("_UICanvasGameOnDeath");

        player = &scene().createNode("[Player]");
        roots.push_back(player);
        stats = &player->addComponent<PlayerStats>();
        skills = &player->addComponent<PlayerSkillsAndAttributes>();
        levels = &player->addComponent<PlayerLevelManager>();
        skills->body = body;
        stats->StaminaReg = 3;

        Node& fpCamera = child(*player, "FPCameraGO/FPCamera");
        fpCamera.addComponent<Camera>();
        blurFp = &fpCamera.addComponent<PostProcessBlur>();
        blurTp = &child(*player, "FPCameraGO/TPRoot/TPCamera/TpCamItself")
                      .addComponent<PostProcessBlur>();
        weapon = &child(fpCamera, "EquipmentGO/WeaponsMeleeGO").addComponent<WeaponMeleeAnimate>();
        stats->weaponstate = weapon;
        stats->playerCurrentCam = &fpCamera;

        Node& breathing = child(*player, "Breathing");
        breath = &breathing.addComponent<AudioSource>();
        breath->loop = true;
        stats->staminaAs = breath;
        stats->staminaDrainedSFX = AudioClip{"sounds/breath.wav"};

        deathWindow = &child(*canvas, "PreDeathWindow");
        deathWindow->setActive(false);
        stats->preDeathWindow = deathWindow;
        deathCam = &child(*player, "DeathCam");
        deathCam->addComponent<Camera>().clearFlags = Camera::ClearFlags::Depth;
        deathCam->addComponent<RigidBody>().useGravity = false; // rides along until the death
        child(*deathCam, "Lens");
        stats->playerDeathCam = deathCam;
        stats->playerDeathUi = deathUi;

        Node& sheetNode = child(*canvas, "Sheet");
        sheet = &sheetNode.addComponent<UISkillsAndAttributes>();
        sheet->skillsUI = &child(sheetNode, "Skills");
        sheet->questLogUI = &child(sheetNode, "QuestLog");
        sheet->questLogScrollUI = &child(sheetNode, "QuestLogScroll");
        auto text = [&](const char* name) { return &child(sheetNode, name).addComponent<Text>(); };
        sheet->playerName = text("Name");
        sheet->playerLevelRace = text("LevelRace");
        sheet->health = text("Health");
        sheet->stamina = text("Stamina");
        sheet->mana = text("Mana");
        sheet->pointsLeft = text("Points");
        sheet->bodyPoints = text("Body");
        sheet->melee = text("Melee");
        sheet->heavyArmor = text("HeavyArmor");
        sheet->lightArmor = text("LightArmor");
        sheet->focus = text("Focus");
        sheet->bodyAddPointsButton = &child(sheetNode, "BodyAdd").addComponent<Button>();
        sheet->mindAddPointsButton = &child(sheetNode, "MindAdd").addComponent<Button>();
        sheet->meleeProgress = &child(sheetNode, "MeleeProgress").addComponent<Image>();

        scene().endBatch(roots);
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
