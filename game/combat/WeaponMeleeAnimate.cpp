/*
 * Carries a melee attack from input to damage. With a melee weapon held, update sets the
 * animators, reads the buttons, times the hold and fills the charge; animation events open and
 * close the damage window, and a contact inside it resolves one blow from calculatedDamage. Input,
 * events, contacts and delayed sequences all work on the same flags, such as holdBool,
 * powerAttack, canInflictDamage, bashing and buttonOff. A sequence changes them after its wait,
 * whatever has happened since, so a change to one flag has to be followed through all these paths.
 */
#include "game/combat/WeaponMeleeAnimate.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/services/AchievementsGoogle.h"
#include "game/ui/ScreenToggle.h"

#include "game/effects/BilboardLookAt.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// The charge fills past this skill in blocking.
constexpr int kChargeSkill = 79;
// Seconds an attack must stay held before StaminaRegenDelay turns it into a charging hold.
constexpr float kHoldDelay = 0.5f;
// Seconds without attack or block before idlingState is set.
constexpr float kIdleAfter = 1.0f;

// Once the stored count reaches this, backstabs are no longer reported to the achievement.
constexpr int kBackstabsCounted = 50;

// How long a struck NPC of each difficulty waits before it strikes again; a deadly one does not
// flinch.
struct Flinch {
    NPCDifficultyLevel difficulty;
    float min;
    float max;
};
// A difficulty without an entry matches nothing in resolveHit, so its attack timers run on
// undisturbed.
constexpr Flinch kFlinches[] = {
    {NPCDifficultyLevel::SuperEasy, 1.0f, 1.5f}, {NPCDifficultyLevel::VeryEasy, 0.9f, 1.25f},
    {NPCDifficultyLevel::Easy, 0.75f, 1.0f},     {NPCDifficultyLevel::Medium, 0.5f, 0.75f},
    {NPCDifficultyLevel::Hard, 0.25f, 0.5f},
};

engine::Animator* animatorAt(engine::Node* node) {
    return node ? node->getComponent<engine::Animator>() : nullptr;
}

} // namespace

// Null animators are skipped, so callers can list references that start could not fill. A bool
// goes to setBool, any other type is cast to float for setFloat. Calls are split where parameter
// names differ: the third-person body takes "equipped" where the weapon, its holder and the shield
// take "equipeed".
template <class V>
void WeaponMeleeAnimate::setOn(std::initializer_list<engine::Animator*> animators, const char* name,
                               V value) {
    for (engine::Animator* animator : animators) {
        if (!animator) {
            continue;
        }
        if constexpr (std::is_same_v<V, bool>) {
            animator->setBool(name, value);
        } else {
            animator->setFloat(name, static_cast<float>(value));
        }
    }
}

void WeaponMeleeAnimate::start() {
    level_ = Level::of(*this);
    input_ = engine().service<engine::Input>();
    Level* level = level_.get();
    // Without a Level the player is still found by path, but the holder, body, shield, HUD and
    // achievement look-ups are left out or give null.
    playerGo = level ? level->player() : scene().find(paths::kPlayer);
    if (engine::Node* player = playerGo.get()) {
        fps = player->getComponent<FirstPersonPlayer>();
        skillsAttributes = player->getComponent<PlayerSkillsAndAttributes>();
        stats = player->getComponent<PlayerStats>();
        if (!equipManager) {
            equipManager = player->getComponentInChildren<EquipmentManager>(true);
        }
        if (!controller) {
            controller = player->getComponent<engine::CharacterController>();
        }
    }
    // These three are resolved as a group: when anim is already set, anim1 and anim3 are not
    // looked up, so presetting anim means presetting them too.
    if (!anim) {
        anim = getComponent<engine::Animator>();
        anim1 = level ? animatorAt(level->role(LevelRole::MeleeHolder)) : nullptr;
        anim3 = level ? animatorAt(level->role(LevelRole::TpBody)) : nullptr;
    }
    if (!animShield) {
        animShield = level ? animatorAt(level->role(LevelRole::ShieldHolder)) : nullptr;
    }
    if (!animAttackUI && level) {
        animAttackUI = animatorAt(level->hud(HudPart::PowerAttackIndicator));
    }
    if (!AchievementsObject && level) {
        if (engine::Node* achievements = level->role(LevelRole::Achievements)) {
            AchievementsObject = achievements->getComponent<AchievementsGoogle>();
        }
    }
}

WeaponMeleeAnimate::Inputs WeaponMeleeAnimate::readInputs() const {
    Inputs inputs;
    const engine::Input* input = input_;
    // A click on an open screen (a slot of the inventory) is for its widgets, not a swing.
    if (!input || ScreenToggle::anyOpen(scene())) {
        return inputs;
    }
    const bool fire = input->getButton(paths::kFireButton);
    const bool jump = input->getButton(paths::kJumpButton);
    const bool coolingDown = stats && stats->coolDown;
    // The cooldown and the jump button hold back only the fire button; E and joystick buttons 0
    // and 1 attack regardless. In the same way a stored power attack stops jump from blocking, but
    // not Q or joystick buttons 2 and 3.
    inputs.attack = (fire && !coolingDown && !jump) || input->getKey(engine::Key::E) ||
                    input->getJoystickButton(0) || input->getJoystickButton(1);
    inputs.block = (jump && !fire && !powerAttack) || input->getKey(engine::Key::Q) ||
                   input->getJoystickButton(2) || input->getJoystickButton(3);
    // Fire and jump cancel each other in the two tests above, so the pair is reported separately
    // and handleInput can treat it as a block.
    inputs.both = fire && jump;
    return inputs;
}

// Lowers animator parameters only; each caller resets the flags that go with them.
void WeaponMeleeAnimate::clearAttackParameters() {
    for (const char* name : {"hold", "attack", "block"}) {
        setOn({anim.get(), anim1.get(), animShield.get()}, name, false);
    }
    setOn({anim3.get()}, "hold", false);
    setOn({anim3.get()}, "block", false);
}

// ResetDamageBooleanBool is a latch. Release and block come through here every frame, and without
// it each frame would start another reset sequence. The next attack input opens the latch again.
void WeaponMeleeAnimate::startPowerAttackReset() {
    if (powerAttack && !ResetDamageBooleanBool) {
        startSequence(ResetDamageBoolean());
        ResetDamageBooleanBool = true;
    }
}

void WeaponMeleeAnimate::blockProcedure() {
    setOn({animShield.get()}, "attack", false);
    setOn({anim.get(), anim1.get(), anim3.get()}, "block", true);
    setOn({anim3.get()}, "walking", false);
    setOn({animShield.get()}, "block", true);
    // A block ends the swing and the hold, while a stored charge gets its timed reset instead of
    // vanishing at once.
    attackInProgress = false;
    holdBool = false;
    blocking = true;
    startPowerAttackReset();
    setOn({anim.get(), anim1.get(), anim3.get()}, "hold", false);
}

// The order of the tests is the priority: attack, block, release, then fire and jump together.
// Without a shield, a block or the pair changes nothing here and does not count as a release.
void WeaponMeleeAnimate::handleInput(const Inputs& inputs, bool shield) {
    if (inputs.attack) {
        setOn({anim.get(), anim1.get(), animShield.get(), anim3.get()}, "hold", true);
        ResetDamageBooleanBool = false;
        // Starts one hold timer per press: the flags set here fail this test on the following
        // frames, until a release or the animation events clear them.
        if (!holdBoolStart && !holdBool && !attackInProgress && !blocking) {
            holdBoolStart = true;
            attackInProgress = true;
            startSequence(StaminaRegenDelay());
            log().info("HOLD routine started");
        }
        idlingTimer = 0;
        blocking = false;
        idlingState = false;
    } else if (inputs.block) {
        if (shield) {
            blockProcedure();
        }
    } else if (!inputs.both) {
        clearAttackParameters();
        holdBoolStart = false;
        holdBool = false;
        attackInProgress = false;
        blocking = false;
        // powerAttack is not dropped with the hold flags. It outlasts the release by about half a
        // second, so a swing that lands in that time still deals the charged damage.
        startPowerAttackReset();
        idlingTimer += time().deltaTime();
        if (idlingTimer > kIdleAfter) {
            idlingState = true;
        }
    } else if (shield) {
        blockProcedure();
        log().info("BOTH BUTTONS PRESSED");
    }
}

// The charge fills at half the weapon's damage per second, up to one and a half times it, and
// shows on the mana bar.
void WeaponMeleeAnimate::charge() {
    const int weaponDamage = equipManager ? equipManager->weaponDamage : 0;
    PlayerStats* playerStats = stats.get();
    if (holdBool) {
        // With weapon damage 40, half is 20 and the cap 60: the timer starts at 40, gains 20 a
        // second and is full after about one second, while the mana bar runs from 0 to 20. The
        // division drops the fraction, so damage 1 gives half 0 and a cap of 1, which the timer
        // has already reached.
        const int half = weaponDamage / 2;
        const int cap = weaponDamage + half;
        if (timerForHold < static_cast<float>(cap)) {
            timerForHold += time().deltaTime() * static_cast<float>(half);
            calculatedDamage = static_cast<int>(timerForHold);
            if (playerStats) {
                playerStats->currentMana = calculatedDamage - weaponDamage;
                playerStats->maxMana = half;
            }
        } else if (!powerAttack) {
            powerAttack = true;
            log().info("Attack Charged!");
        }
        return;
    }
    if (playerStats) {
        playerStats->maxMana = 0;
        playerStats->currentMana = 0;
    }
    // A full charge keeps its value until powerAttack is cleared. A partial one is lost as soon as
    // the hold ends: with damage 40, letting go at 55 puts the blow back to 40. This also picks up
    // the damage of a newly equipped weapon.
    if (!powerAttack) {
        timerForHold = static_cast<float>(weaponDamage);
        calculatedDamage = weaponDamage;
    }
}

// The order matters: equip parameters first, then daze or input, then the timed resets, with
// charge last so that it works from this frame's holdBool and powerAttack.
void WeaponMeleeAnimate::updateMelee(EquipmentManager& equipment, bool shield) {
    if (!equipment.isWorn(GearKind::Weapon)) {
        setOn({anim.get(), anim1.get()}, "equipeed", false);
        setOn({anim3.get()}, "equipped", false);
        if (shield) {
            setOn({animShield.get()}, "equipeed", false);
        }
        blocking = false;
    } else {
        setOn({anim.get(), anim1.get()}, "equipeed", true);
        setOn({anim3.get()}, "equipped", true);
        if (shield) {
            setOn({animShield.get()}, "equipeed", true);
        }
        Level* level = level_.get();
        engine::Node* greyed = level ? level->hud(HudPart::JumpGreyed) : nullptr;
        if (greyed && shield) {
            greyed->setActive(false);
            if (engine::Node* button = level->hud(HudPart::JumpButton)) {
                button->setActive(true);
            }
        }
        const bool canCharge = skillsAttributes && skillsAttributes->block > kChargeSkill;
        setOn({anim.get(), anim1.get(), animShield.get(), anim3.get()}, "canCharge", canCharge);
        const Item* held = equipment.worn(GearKind::Weapon);
        const float attackSpeed = held ? held->itemWeight / 10 : 0;
        setOn({anim.get(), anim1.get(), anim3.get()}, "attackSpeed", attackSpeed);
        // Lowered every frame and raised again by blockProcedure, so a block lasts only as long as
        // the input behind it is being read.
        blocking = false;
    }

    // A daze cancels block, hold and charge on each frame it lasts and skips input; charge then
    // falls back to the plain weapon damage.
    if (dazed) {
        clearAttackParameters();
        blocking = false;
        powerAttack = false;
        holdBool = false;
    } else {
        const float speed = controller ? glm::length(controller->velocity()) : 0;
        setOn({anim.get(), anim1.get(), anim3.get()}, "walkSpeed", speed);
        setOn({animShield.get()}, "speed", speed);
        const bool jumping = fps && fps->movingState == MovingSpeedState::Jumping;
        // While jumping or locked by buttonOff, even a release goes unseen, so the hold flags stay
        // as they are until input is read again.
        if (!jumping && !buttonOff) {
            handleInput(readInputs(), shield);
        }
    }

    // Uses the same latch as startPowerAttackReset, but is reached even when handleInput is
    // skipped, so a charge carried into a damage window or a bash still gets its timed reset.
    if ((canInflictDamage || bashing) && powerAttack && !ResetDamageBooleanBool) {
        startSequence(ResetDamageBoolean());
        ResetDamageBooleanBool = true;
    }
    if (canDropParticle) {
        startSequence(ResetParticleBoolean());
    }
    charge();
}

void WeaponMeleeAnimate::updateUnarmed(EquipmentManager& equipment, bool shield, bool bow) {
    setOn({anim.get(), anim1.get()}, "equipeed", false);
    setOn({anim3.get()}, "equipped", false);
    // A bow lowers only the shield's animator. Without one, a worn shield also loses its armor
    // score and the jump button is swapped for the greyed one; updateMelee swaps them back.
    if (bow) {
        setOn({animShield.get()}, "equipeed", false);
    } else {
        if (shield) {
            setOn({animShield.get()}, "equipeed", false);
            equipment.armorScore = 0;
            Level* level = level_.get();
            if (engine::Node* button = level ? level->hud(HudPart::JumpButton) : nullptr) {
                if (engine::Node* greyed = level->hud(HudPart::JumpGreyed)) {
                    greyed->setActive(true);
                }
                button->setActive(false);
            }
        }
        blocking = false;
    }
    // The first-person animators are held at zero speed, so only the third-person body shows the
    // walking.
    setOn({anim.get(), anim1.get()}, "walkSpeed", 0.0f);
    const float speed = controller ? glm::length(controller->velocity()) : 0;
    setOn({anim3.get()}, "walkSpeed", speed);
    setOn({animShield.get()}, "speed", 0.0f);
    clearAttackParameters();
}

void WeaponMeleeAnimate::update() {
    setOn({animAttackUI.get()}, "PowerAttack", powerAttack);

    EquipmentManager* worn = equipManager.get();
    // The equipped pose is kept while a weapon or torch is drawn. The early return also skips
    // input and charge, so a hold neither fills nor resets in the meantime.
    if (stopAnimation) {
        if (!worn || (!worn->weaponDrawn && !worn->torchDrawn)) {
            setOn({anim.get(), anim1.get()}, "equipeed", false);
            setOn({anim3.get()}, "equipped", false);
        }
        setOn({anim.get(), anim1.get(), anim3.get()}, "walkSpeed", 0.0f);
        setOn({animShield.get()}, "speed", 0.0f);
        clearAttackParameters();
        return;
    }
    if (!worn) {
        return;
    }
    EquipmentManager& equipment = *worn;
    const bool shield = equipment.isWorn(GearKind::Shield);
    const Item* held = equipment.worn(GearKind::Weapon);
    const bool bow = held && held->isBow();
    // Empty hands and a bow both take the unarmed path, which reads no attack input and fills no
    // charge.
    if (held && !bow) {
        updateMelee(equipment, shield);
    } else {
        updateUnarmed(equipment, shield, bow);
    }
}

// Contacts count only inside the window that DealTheDamageToNpc opens, and during a bash they are
// left to ShieldBashDamager.
void WeaponMeleeAnimate::onTriggerEnter(engine::Node& other) {
    if (!canInflictDamage) {
        return;
    }
    const bool skeleton = other.compareTag(paths::kSkeletonTag);
    if ((!skeleton && !other.compareTag(paths::kNpcTag)) || bashing) {
        return;
    }
    resolveHit(other, skeleton);
}

void WeaponMeleeAnimate::showDamage(bool backstabbed, float damage) {
    Level* level = level_.get();
    if (!level) {
        return;
    }
    if (engine::Node* shown =
            level->hud(backstabbed ? HudPart::NpcBackstabText : HudPart::NpcDamageText)) {
        shown->setActive(true);
    }
    engine::Node* canvas = level->canvas();
    auto* display = canvas ? canvas->getComponentInChildren<UIAttributesDisplay>(true) : nullptr;
    if (!display) {
        return;
    }
    // Marks the number as showing, which SetHoldToFalse checks before it hides the text.
    display->damageShow = true;
    engine::Text* text = backstabbed ? display->damageBackNPC.get() : display->damageNPC.get();
    if (text) {
        text->text = "-" + std::to_string(static_cast<int>(damage));
    }
}

// One blow on the NPC struck: the spread, then an ordinary hit or, on an NPC not yet fighting
// with the player behind it, half its health; the NPC flinches and bleeds or raises dust.
void WeaponMeleeAnimate::resolveHit(engine::Node& struck, bool skeleton) {
    NPC* npc = struck.getComponent<NPC>();
    NPCAiNavmesh* ai = struck.getComponent<NPCAiNavmesh>();
    // Returning here leaves the damage window open, so the same swing can still strike another
    // NPC.
    if (!npc) {
        return;
    }
    npcHit = &struck;
    log().info(std::to_string(calculatedDamage) + " damage on weapon collision check!");
    node().callOnComponents("WeaponHitFXPlay");

    const int weaponDamage = equipManager ? equipManager->weaponDamage : 0;
    const auto sign = [this] { return random().range(0, 2) == 0 ? -1.0f : 1.0f; };
    // The spread is 5 to 10 percent of the weapon's damage, cut to a whole number: a roll of 8
    // with damage 40 gives 3.2, so 3, and an uncharged blow lands for 37 or 43. Below damage 10
    // the spread is always 0.
    damageRandomizer = static_cast<float>(static_cast<int>(
        random().range(5.0f, 10.0f) * (static_cast<float>(weaponDamage) / 100.0f)));
    damageRandomized = static_cast<float>(calculatedDamage) + damageRandomizer * sign();
    // Half is a whole-number division: health 81 gives 40, so a spread of 3 makes the blow 37 or
    // 43. Health 5 gives 2, which the spread can turn into -1; the floor below makes that 1. A
    // charge adds nothing to a backstab.
    damageBackstab = static_cast<float>(npc->npcHealth / 2) + damageRandomizer * sign();

    // An NPC without NPCAiNavmesh counts as not engaged, so it can be backstabbed.
    const bool engaged = ai && ai->engagedInCombat;
    if (!(backstab || backstabs) || engaged) {
        npc->npcHealth -= static_cast<int>(damageRandomized);
        showDamage(false, damageRandomized);
    } else {
        // A worn-down NPC's half is small enough for the spread to turn it into healing.
        damageBackstab = std::max(damageBackstab, 1.0f);
        npc->npcHealth -= static_cast<int>(damageBackstab);
        showDamage(true, damageBackstab);
        if (settings().getInt(keys::kAchievement02) < kBackstabsCounted && AchievementsObject &&
            AchievementsObject->isConnectedToGooglePlayServices) {
            AchievementsObject->IncrementAchievement02();
        }
    }
    if (ai && !engaged) {
        if (BilboardLookAt* billboard = ai->BilboardOnOff.get();
            billboard && !billboard->enabled()) {
            billboard->setEnabled(true);
        }
    }
    log().info(std::to_string(static_cast<int>(damageRandomized)) + " damage dealt");
    // Only a survivor plays the hit reaction; a killing blow leaves the parameter alone.
    if (npc->npcHealth > 0) {
        if (engine::Animator* body = npc->animBase.get()) {
            body->setBool("gethit", true);
        }
    }
    if (ai) {
        for (const Flinch& flinch : kFlinches) {
            if (flinch.difficulty == npc->npcDifficulity) {
                // Both timers take the same roll, for a Medium NPC between 0.5 and 0.75, so the
                // wait starts over in full with every blow.
                ai->attackCooldown = random().range(flinch.min, flinch.max);
                ai->attackingTimer = ai->attackCooldown;
                ai->castSphere = false;
            }
        }
    }
    engine::Node* point = particlePoint.get();
    const engine::vec3 at = point ? point->position() : node().position();
    const engine::quat still(1, 0, 0, 0);
    if (!skeleton) {
        // An empty list has no index to pick, and a null entry simply shows no blood.
        if (!bloodFx.empty()) {
            const auto pick =
                static_cast<std::size_t>(random().range(0, static_cast<int>(bloodFx.size())));
            if (engine::Node* effect = bloodFx[pick].get()) {
                scene().instantiate(*effect, at, still);
            }
        }
        node().callOnComponents("WeaponHitFXPlay");
    } else {
        if (engine::Node* effect = dirtFx.get()) {
            scene().instantiate(*effect, at, still);
        }
        node().callOnComponents("WeaponHitObjectFXPlay");
    }
    // Spends the charge and closes the window, so further contacts of the same swing do nothing.
    powerAttack = false;
    canInflictDamage = false;
}

void WeaponMeleeAnimate::deliverPowerAttack() {
    if (!powerAttack) {
        return;
    }
    if (engine::AudioSource* sound = powerAttackSfx.get()) {
        sound->play();
    }
    log().info("POWER Attack!");
    // Locks handleInput, so no button can start or cancel anything while the power attack plays;
    // ButtonOnOff2Check lifts the lock after a second.
    buttonOff = true;
    startSequence(ButtonOnOff2Check());
}

// The argument is a switch and not an amount: 1 ends a bash and opens the damage window, while
// other values leave both alone. The damage itself comes from calculatedDamage. A stored charge is
// announced either way.
void WeaponMeleeAnimate::DealTheDamageToNpc(int damage) {
    if (damage == 1) {
        bashing = false;
        canInflictDamage = true;
        log().info(std::to_string(calculatedDamage) + " damage on DealTheDamageToNpc check!");
    }
    deliverPowerAttack();
}

void WeaponMeleeAnimate::PlayRage() {
    log().info("POWER Attack event");
    deliverPowerAttack();
}

void WeaponMeleeAnimate::CanShowParticle() {
    canDropParticle = true;
}

void WeaponMeleeAnimate::SetDamageToFalse() {
    // After a hit resolveHit has already closed the window, so the rest runs only for a swing that
    // struck nothing.
    if (!canInflictDamage) {
        return;
    }
    canInflictDamage = false;
    attackInProgress = false;
    powerAttack = false;
    // Can lift the lock of a power attack early: delivered at 0 s and missed at 0.3 s, it frees
    // the buttons at 0.8 s instead of 1 s.
    startSequence(ButtonOnOff());
    log().info("DAMAGE falsed");
}

// Ends the hold and takes down the ordinary damage number that showDamage put up.
void WeaponMeleeAnimate::SetHoldToFalse() {
    holdBoolStart = false;
    holdBool = false;
    Level* level = level_.get();
    engine::Node* canvas = level ? level->canvas() : nullptr;
    auto* display = canvas ? canvas->getComponentInChildren<UIAttributesDisplay>(true) : nullptr;
    if (display && display->damageShow) {
        if (engine::Node* text = level->hud(HudPart::NpcDamageText)) {
            text->setActive(false);
        }
        display->damageShow = false;
    }
    log().info("HOLD falsed");
}

engine::Sequence WeaponMeleeAnimate::StaminaRegenDelay() {
    co_await engine::waitSeconds(kHoldDelay);
    log().info("Stamina Regen Delay EVENT");
    // Checked again after the wait, because a release or SetHoldToFalse may have cleared the flag;
    // a short tap therefore never becomes a charging hold.
    if (holdBoolStart) {
        holdBoolStart = false;
        holdBool = true;
        log().info("Stamina Regen Delay EXECUTED");
    }
}

engine::Sequence WeaponMeleeAnimate::ButtonOnOff() {
    co_await engine::waitSeconds(0.5f);
    buttonOff = false;
}

engine::Sequence WeaponMeleeAnimate::ButtonOnOff2Check() {
    co_await engine::waitSeconds(1);
    buttonOff = false;
}

engine::Sequence WeaponMeleeAnimate::ResetDamageBoolean() {
    co_await engine::waitSeconds(0.5f);
    // A hold begun during the wait keeps its flags. Its attack input has reopened the latch, so a
    // later release can start a new reset.
    if (!holdBool && !holdBoolStart) {
        bashing = false;
        powerAttack = false;
        log().info("damage boolean RESETTED from enumenator");
    }
}

// Started from updateMelee, so canDropParticle stays up for about 0.2 s after the first melee
// update that sees it.
engine::Sequence WeaponMeleeAnimate::ResetParticleBoolean() {
    co_await engine::waitSeconds(0.2f);
    canDropParticle = false;
}

void WeaponMeleeAnimate::describe(engine::Schema<WeaponMeleeAnimate>& s) {
    s.field<&WeaponMeleeAnimate::anim>()
        .field<&WeaponMeleeAnimate::anim1>()
        .field<&WeaponMeleeAnimate::anim3>()
        .field<&WeaponMeleeAnimate::animShield>()
        .field<&WeaponMeleeAnimate::animAttackUI>()
        .field<&WeaponMeleeAnimate::stopAnimation>()
        .field<&WeaponMeleeAnimate::dazed>()
        .runtime()
        .field<&WeaponMeleeAnimate::backstab>()
        .runtime()
        .field<&WeaponMeleeAnimate::backstabs>()
        .runtime()
        .field<&WeaponMeleeAnimate::particlePoint>()
        .field<&WeaponMeleeAnimate::bloodFx>()
        .field<&WeaponMeleeAnimate::dirtFx>()
        .field<&WeaponMeleeAnimate::controller>()
        .field<&WeaponMeleeAnimate::equipManager>()
        .field<&WeaponMeleeAnimate::canInflictDamage>()
        .runtime()
        .field<&WeaponMeleeAnimate::canDropParticle>()
        .runtime()
        .field<&WeaponMeleeAnimate::calculatedDamage>()
        .runtime()
        .field<&WeaponMeleeAnimate::powerAttack>()
        .runtime()
        .field<&WeaponMeleeAnimate::holdBool>()
        .runtime()
        .field<&WeaponMeleeAnimate::timerForHold>()
        .runtime()
        .field<&WeaponMeleeAnimate::blocking>()
        .runtime()
        .field<&WeaponMeleeAnimate::bashing>()
        .runtime()
        .field<&WeaponMeleeAnimate::buttonOff>()
        .runtime()
        .field<&WeaponMeleeAnimate::attackInProgress>()
        .runtime()
        .field<&WeaponMeleeAnimate::idlingState>()
        .runtime()
        .field<&WeaponMeleeAnimate::idlingTimer>()
        .runtime()
        .field<&WeaponMeleeAnimate::powerAttackSfx>()
        .field<&WeaponMeleeAnimate::meleeMultiplier>()
        .op("DealTheDamageToNpc", &WeaponMeleeAnimate::DealTheDamageToNpc)
        .op("PlayRage", &WeaponMeleeAnimate::PlayRage)
        .op("CanShowParticle", &WeaponMeleeAnimate::CanShowParticle)
        .op("SetDamageToFalse", &WeaponMeleeAnimate::SetDamageToFalse)
        .op("SetHoldToFalse", &WeaponMeleeAnimate::SetHoldToFalse);
    Level::neededBy(s);
}

} // namespace game
