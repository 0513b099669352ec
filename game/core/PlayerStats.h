#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/core/CharacterCulture.h"
#include "game/core/CharacterGender.h"
#include "game/core/CharacterProfession.h"
#include "game/core/CharacterProtector.h"
#include "game/core/CharacterRace.h"
#include "game/core/NPCFacialHair.h"
#include "game/core/NPCHair.h"

#include <string>

namespace engine {
class Animator;
class Application;
class AudioSource;
class Image;
class PostProcessBlur;
class Text;
} // namespace engine

namespace game {

class AchievementsGoogle;
class GameManager;
class Level;
class NewCharacterSetup;
class PlayerSkillsAndAttributes;
class WeaponMeleeAnimate;

// The player's identity and vital statistics on "[Player]": health, stamina, the charge bar,
// carried weight against the carrying limit, money, crime and valor. Other components change
// the numbers directly (damage, potions, pickups, stamina costs); every frame this one derives
// the maxima from the body attribute, regenerates stamina, opens the death window or ends the
// game at zero health, draws the HUD bars and drives the exhaustion effects.
class PlayerStats final : public engine::Component {
public:
    // The camera in use; the death view starts where it is.
    engine::Ref<engine::Node> playerCurrentCam;
    // The death camera rig, a child of the player until real death.
    engine::Ref<engine::Node> playerDeathCam;
    // The death screen, copied at real death.
    engine::Ref<engine::Node> playerDeathUi;
    // The death window, shown when health reaches zero.
    engine::Ref<engine::Node> preDeathWindow;
    // The melee weapon; its state gates stamina regeneration.
    engine::Ref<WeaponMeleeAnimate> weaponstate;
    // A melee swing is recovering.
    bool coolDown = false;
    std::string playerName;
    CharacterGender playerGender = CharacterGender::Male;
    CharacterRace playerRace = CharacterRace::Elinian;
    CharacterProtector playerProtector = CharacterProtector::Ilir;
    CharacterCulture playerCulture = CharacterCulture::Empire;
    CharacterProfession playerProfession = CharacterProfession::Warrior;
    NPCHair playerHair = NPCHair::None;
    NPCFacialHair playerBeard = NPCFacialHair::None;
    engine::Color playerHairColor{0.5f, 0.5f, 0.5f, 1.0f};
    int currentHealth = 0;
    int maxHealth = 0;
    // Set by fireplaces while the player warms up; nothing reads it.
    bool atFire = false;
    float lastHealthDrain = 0; // game time of the last NPC blow taken
    int currentStamina = 0;
    int maxStamina = 0;
    // Game time stamina was last spent on a bow shot or a blocked blow; regeneration waits 1 s.
    float lastStaminaDrain = 0;

private:
    float staminaTimer = 0;

public:
    engine::AudioClip staminaDrainedSFX;
    engine::Ref<engine::AudioSource> staminaAs;
    // The charge of a held melee attack, drawn as the third bar.
    int currentMana = 0;
    int maxMana = 0;
    int crimeScore = 0;
    int valorScore = 0;
    int playerMoney = 0;
    int maxCarryWeight = 0;
    // Whole-number view of currentWeightF, capped at maxCarryWeight.
    int currentWeight = 0;
    // Total weight carried, kept by the inventory.
    float currentWeightF = 0;

private:
    engine::Ref<engine::Image> healthImage;
    engine::Ref<engine::Image> staminaImage;
    engine::Ref<engine::Image> manaImage;
    engine::Ref<engine::Text> playerMoneyTxt;
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    bool fetchedStats = false;
    engine::Ref<GameManager> gameManager;
    engine::Ref<NewCharacterSetup> ncs;

public:
    bool deathWindowActive = false;
    // Stamina regained per tick while the melee weapon idles.
    int StaminaReg = 0;
    engine::Ref<AchievementsGoogle> AchievementsObject;
    // The blur on the first-person and on the third-person camera.
    engine::Ref<engine::PostProcessBlur> PostProcess;
    engine::Ref<engine::PostProcessBlur> PostProcessTp;

private:
    float blurEffectMax = 0.55f;
    float blurEffectMin = 0;

public:
    float blurEffectCurrent = 0;

private:
    bool blurEnabled = false;

public:
    // The exhaustion blur is rising.
    bool blurInProgress = false;
    // Regular health potions of this level not yet drunk; stored at the level exit.
    int regularPotionsTemp = 0;
    // The carried-in regular potions have been handed over.
    bool potionTransferCompleted = false;

    // Ends this life: the death camera falls and the death screen shows.
    void OnDeathReal();
    // Opens the death window.
    void OnDeathWindow();
    // The crest's regeneration: 1 % of maximum health each second while health is not full.
    engine::Sequence AddHealth();
    // Copies the carried character (or the default one) once; set-up does it, and so does
    // anything that needs the identity before this component's own set-up has run.
    void takeOverCharacter();

    void start() override;
    void update() override;

    static void describe(engine::Schema<PlayerStats>& s);

private:
    void updateBlur();
    void applyBlur();
    void fetchStats();
    void regenerateStamina();
    void drawHud();
    void updateExhaustion();
    void setRedMarkersActive(bool active);
    bool weaponHoldsStamina() const;
    bool weaponIdles() const;
    void setCrestInUse(bool inUse);

    bool characterTakenOver_ = false;
    engine::Ref<Level> level_;
    // Frees the pointer at death; none where the game runs without a window.
    engine::Application* application_ = nullptr;
    // "fireBtnFalseRED", "jumpBtnFalseRED", "InventoryRED", "HealthStaminaMana/StaminaRED".
    engine::Ref<engine::Node> redMarkers_[4];
    engine::Ref<engine::Animator> crestAnimator_;
};

} // namespace game
