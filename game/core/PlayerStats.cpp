/*
 * Keeps the player's health, stamina, mana, weight and identity, and drives what follows from
 * them: the HUD bars, the exhaustion effects, the healing crest and death. Set-up finds the
 * level's nodes and takes over the created character; the first update then derives the maxima
 * from the body attribute, when the other components have started. From there each update runs in
 * a fixed order: blur, death check, lower limits, stamina regeneration, HUD, upper limits,
 * exhaustion. Healing runs beside it as a sequence that changes the same health value.
 */
#include "game/core/PlayerStats.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/PostProcessBlur.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Application.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/NewCharacterSetup.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/StoredKeys.h"
#include "game/services/AchievementsGoogle.h"

#include <algorithm>
#include <string>

namespace game {

namespace {

// The stored resurrection count at which running out of health means real death instead of the
// death window.
constexpr int kLastResurrection = 3;
constexpr float kRegenerationDelay = 1;   // seconds after a stamina drain
constexpr float kRegenerationTick = 0.1f; // seconds between regeneration ticks
constexpr float kBlurRise = 2;            // per second
constexpr float kBlurFall = 0.5f;         // per second
// Below this a fading blur is set straight to zero.
constexpr float kBlurSnap = 0.05f;
// Stamina of 1 or less is exhausted, 2 to 24 is tired with a dimmed bar, and 25 or more is rested.
constexpr int kExhausted = 1;
constexpr int kRested = 25;
constexpr float kTiredBarAlpha = 125.0f / 255.0f;

// Health carried over from the previous level, `percent` of `maxHealth`. From 100 up the
// maximum is taken in whole hundreds (250 at 40 % gives 80); below 100 that would give 0 and
// drop the player straight into the death window, so small maxima take the exact share, and a
// carried percentage never comes back as no health at all.
int carriedHealth(int maxHealth, int percent) {
    // The small branch multiplies before it divides, or integer division would lose the share: 60
    // at 50 % gives 3000 / 100 = 30.
    int health = maxHealth >= 100 ? maxHealth / 100 * percent : maxHealth * percent / 100;
    // 50 at 1 % comes out as 0 in whole numbers and is raised to 1.
    if (percent > 0 && health < 1) {
        health = 1;
    }
    return health;
}

// A bar's fill: a bar whose maximum is 0 is drawn empty.
float fillOf(int current, int maximum) {
    // The cast comes before the division, as two ints would give 0 for every bar that is not full.
    return maximum > 0 ? static_cast<float>(current) / static_cast<float>(maximum) : 0.0f;
}

} // namespace

void PlayerStats::start() {
    // The healing sequence is not started at all when the crest is disabled. It needs nothing from
    // the lines below, since setCrestInUse looks up the crest when it is first used.
    if (settings().getInt(keys::kCrestDisabled) == 0) {
        startSequence(AddHealth());
    }
    application_ = engine().service<engine::Application>();
    level_ = Level::of(*this);
    if (engine::Node* achievements = level_ ? level_->role(LevelRole::Achievements) : nullptr) {
        AchievementsObject = achievements->getComponent<AchievementsGoogle>();
    }
    // PlayerSkillsAndAttributes may already have made this call from its own start, in which case
    // it does nothing.
    takeOverCharacter();

    skillsAttributes = getComponent<PlayerSkillsAndAttributes>();
    // The death window tells the game manager, which holds the player still until it is over.
    if (level_) {
        gameManager = level_->gameManager();
    }

    // If either blur is unassigned, both are looked up again, so one that was set by hand is
    // replaced too.
    if (!PostProcess || !PostProcessTp) {
        PostProcess = node().getComponentInChildren<engine::PostProcessBlur>();
        engine::Node* tpCamera = level_ ? level_->role(LevelRole::TpCamera) : nullptr;
        PostProcessTp = tpCamera ? tpCamera->getComponent<engine::PostProcessBlur>() : nullptr;
        applyBlur();
    }

    // Without a level there is no HUD; the references stay as they are and the drawing code checks
    // them.
    if (!level_) {
        return;
    }
    auto image = [this](HudPart part) {
        engine::Node* n = level_->hud(part);
        return n ? n->getComponent<engine::Image>() : nullptr;
    };
    healthImage = image(HudPart::HealthBar);
    staminaImage = image(HudPart::StaminaBar);
    manaImage = image(HudPart::ManaBar);
    engine::Node* money = level_->hud(HudPart::Money);
    playerMoneyTxt = money ? money->getComponent<engine::Text>() : nullptr;
    // These four markers are switched together by setRedMarkersActive.
    redMarkers_[0] = level_->hud(HudPart::FireMarker);
    redMarkers_[1] = level_->hud(HudPart::JumpMarker);
    redMarkers_[2] = level_->hud(HudPart::InventoryMarker);
    redMarkers_[3] = level_->hud(HudPart::StaminaMarker);
}

// Called from this start and from applyStartingSkills, whichever comes first. The flag lets only
// the first call copy, so later changes to the player's identity are not overwritten.
void PlayerStats::takeOverCharacter() {
    if (characterTakenOver_) {
        return;
    }
    characterTakenOver_ = true;
    NewCharacterSetup* carried = scene().findComponent<NewCharacterSetup>();
    ncs = carried;
    if (carried) {
        playerName = carried->characterName;
        playerGender = carried->characterGender;
        playerRace = carried->characterRace;
        playerProtector = carried->characterProtector;
        playerCulture = carried->characterCulture;
        playerProfession = carried->characterProfession;
        // The indices are cast without a range check, so character creation must store valid enum
        // values.
        playerHair = static_cast<NPCHair>(carried->hairIndex);
        playerBeard = static_cast<NPCFacialHair>(carried->facialhairIndex);
        playerHairColor = carried->hairColor;
        carried->characterTransfered = true;
        return;
    }
    // With no carried record, as when a level is opened without character creation, the player
    // gets this ready-made character.
    playerName = "Dorida";
    playerHairColor = {0.5f, 0.5f, 0.5f, 1.0f};
    playerGender = CharacterGender::Male;
    playerRace = CharacterRace::Elinian;
    playerProtector = CharacterProtector::Ilir;
    playerCulture = CharacterCulture::Empire;
    playerHair = NPCHair::LongHair;
    playerBeard = NPCFacialHair::MoustacheNSideburns;
    playerProfession = CharacterProfession::Knight;
}

void PlayerStats::update() {
    updateBlur();

    // The fractional weight is the source; a value written to currentWeight directly lasts only
    // until the next update.
    currentWeight = static_cast<int>(currentWeightF);

    // Has to come before the death check, which would otherwise judge the health held before the
    // starting values were set.
    if (!fetchedStats) {
        fetchStats();
    }

    if (currentHealth <= 0) {
        currentHealth = 0;
        if (settings().getInt(keys::kResurrectWatch) == kLastResurrection) {
            // Real death skips the window. The other branch opens it once: deathWindowActive keeps
            // later frames at zero health from opening it again.
            OnDeathReal();
        } else if (!deathWindowActive) {
            if (preDeathWindow) {
                preDeathWindow->setActive(true);
            }
            if (gameManager) {
                gameManager->playerPreDeath = true;
            }
            deathWindowActive = true;
        }
    }

    // Negative values are lifted to 0 before they are used for regeneration and the bars.
    currentStamina = std::max(currentStamina, 0);
    currentMana = std::max(currentMana, 0);
    maxHealth = std::max(maxHealth, 0);
    maxStamina = std::max(maxStamina, 0);
    maxMana = std::max(maxMana, 0);

    regenerateStamina();
    drawHud();

    // With body 60 and a maximum stamina of 68 this is 120 * 1.36 = 163.2, cut to 163.
    const int body = skillsAttributes ? skillsAttributes->body : 0;
    maxCarryWeight =
        static_cast<int>(static_cast<float>(body * 2) * (static_cast<float>(maxStamina) * 0.02f));
    // Only the whole-number weight is capped; currentWeightF keeps the full load.
    currentWeight = std::min(currentWeight, maxCarryWeight);
    // Healing can overshoot: at a maximum of 250 it adds 2, so 249 becomes 251 and is brought back
    // to 250 here.
    currentHealth = std::min(currentHealth, maxHealth);
    currentStamina = std::min(currentStamina, maxStamina);

    updateExhaustion();
}

// Moves the blur towards its maximum while blurInProgress is set and back down once it is cleared.
// It rises four times as fast as it falls: reaching 1 takes half a second, fading from 1 to the
// snap takes about 1.9 seconds.
void PlayerStats::updateBlur() {
    const float dt = time().deltaTime();
    if (blurInProgress && blurEffectCurrent < blurEffectMax) {
        blurEffectCurrent += kBlurRise * dt;
        applyBlur();
        blurEnabled = true;
        log().info("Blurring");
    }
    // blurEnabled marks a blur that still has to fade, so nothing is written to the cameras while
    // none is left.
    if (!blurInProgress && blurEnabled && blurEffectCurrent > blurEffectMin) {
        blurEffectCurrent -= kBlurFall * dt;
        applyBlur();
    }
    // Ends the fade at exactly 0, since the last step could land slightly above or below it.
    if (!blurInProgress && blurEnabled && blurEffectCurrent < kBlurSnap) {
        blurEffectCurrent = 0;
        blurEnabled = false;
        applyBlur();
    }
}

// Both views get the same amount, so switching between first and third person keeps the effect; a
// missing one is skipped.
void PlayerStats::applyBlur() {
    if (PostProcess) {
        PostProcess->blurAmount = blurEffectCurrent;
    }
    if (PostProcessTp) {
        PostProcessTp->blurAmount = blurEffectCurrent;
    }
}

// The first frame, once every set-up has run and the attributes are in place.
void PlayerStats::fetchStats() {
    const int body = skillsAttributes ? skillsAttributes->body : 0;
    // Body 60 gives a maximum health of 120.
    maxHealth = 2 * body;
    currentHealth = maxHealth;
    currentMana = maxMana;
    // Integer division: each full 120 points of body add one stamina, so 60 gives 68 and 240 gives
    // 70.
    maxStamina = body / 120 + 68;
    currentStamina = maxStamina;
    const int carried = settings().getInt(keys::kHealthLevel);
    // Zero means nothing was carried. The stored percentage is cleared after use, or the next
    // level start would apply it again. At a maximum of 120, 50 % gives 1 * 50 = 50 health.
    if (carried != 0) {
        currentHealth = carriedHealth(maxHealth, carried);
        settings().setInt(keys::kHealthLevel, 0);
        log().info(
            "Player's current health carried from the previos level and the variable resetted!");
    }
    fetchedStats = true;
}

// True while the weapon is blocking or held ready, by its own flags or by its animator's "hold"
// parameter; stamina does not regenerate meanwhile. Without a weapon nothing holds it back.
bool PlayerStats::weaponHoldsStamina() const {
    if (!weaponstate) {
        return false;
    }
    if (weaponstate->blocking || weaponstate->holdBool) {
        return true;
    }
    engine::Animator* animator = weaponstate->weaponAnimator();
    return animator && animator->getBool("hold");
}

// No weapon counts as idling, so empty hands regenerate at the full rate.
bool PlayerStats::weaponIdles() const {
    return !weaponstate || weaponstate->idlingState;
}

// Regeneration needs more than a second since the last drain, a bar that is not full and a weapon
// that is not held.
void PlayerStats::regenerateStamina() {
    if (time().time() - lastStaminaDrain > kRegenerationDelay && currentStamina < maxStamina &&
        !weaponHoldsStamina()) {
        staminaTimer += time().deltaTime();
        // Time past the tick is dropped, so the rate depends a little on the frame length: frames
        // of 0.04 s tick on the third, every 0.12 s. A tick gives StaminaReg when idling and 1
        // point otherwise.
        if (staminaTimer > kRegenerationTick) {
            staminaTimer = 0;
            currentStamina += weaponIdles() ? StaminaReg : 1;
        }
        currentStamina = std::min(currentStamina, maxStamina);
    }
}

void PlayerStats::drawHud() {
    engine::Image* healthBar = healthImage.get();
    engine::Image* staminaBar = staminaImage.get();
    engine::Image* manaBar = manaImage.get();
    engine::Text* moneyText = playerMoneyTxt.get();
    // The HUD is drawn whole or not at all: one missing piece leaves all four unchanged.
    if (!healthBar || !staminaBar || !manaBar || !moneyText) {
        return;
    }
    healthBar->setFillAmount(fillOf(currentHealth, maxHealth));
    staminaBar->setFillAmount(fillOf(currentStamina, maxStamina));
    manaBar->setFillAmount(fillOf(currentMana, maxMana));
    moneyText->text = std::to_string(playerMoney);
}

void PlayerStats::setRedMarkersActive(bool active) {
    for (const auto& marker : redMarkers_) {
        if (marker) {
            marker->setActive(active);
        }
    }
}

// Runs after the upper limits, so it judges the stamina that the frame ends with.
void PlayerStats::updateExhaustion() {
    if (currentStamina <= kExhausted) {
        if (staminaAs) {
            staminaAs->clip = staminaDrainedSFX;
            // The playing sound marks exhaustion that has already begun, so the markers and blur
            // are not set again every frame. If the clip ends while stamina is still at 1 or
            // below, it starts over.
            if (staminaAs->isPlaying()) {
                return;
            }
            staminaAs->play();
        }
        setRedMarkersActive(true);
        // Only a request: updateBlur acts on it at the start of the next update.
        blurInProgress = true;
    } else if (currentStamina < kRested) {
        if (staminaImage) {
            staminaImage->color = {1, 1, 1, kTiredBarAlpha};
        }
    } else {
        if (staminaAs && staminaAs->isPlaying()) {
            staminaAs->stop();
            setRedMarkersActive(false);
            blurInProgress = false;
        }
        if (staminaImage) {
            staminaImage->color = {1, 1, 1, 1};
        }
        // The daze needs more than 25 to lift, so at exactly 25 the bar is bright again but the
        // player stays dazed.
        if (currentStamina > kRested && weaponstate && weaponstate->dazed) {
            weaponstate->dazed = false;
        }
    }
}

// The animator is looked up on first use and kept; without a level or a crest the call has no
// effect.
void PlayerStats::setCrestInUse(bool inUse) {
    if (!crestAnimator_ && level_) {
        if (engine::Node* crest = level_->hud(HudPart::Crest)) {
            crestAnimator_ = crest->getComponent<engine::Animator>();
        }
    }
    if (crestAnimator_) {
        crestAnimator_->setBool("Crest_Use", inUse);
    }
}

// Never finishes by itself. Below full health it heals about a hundredth of the maximum each
// second, 2 points at 250; at full health it looks again every frame, so healing starts on the
// frame after damage.
engine::Sequence PlayerStats::AddHealth() {
    for (;;) {
        if (currentHealth < maxHealth) {
            // At least one point, so that a maximum below 100 still heals.
            currentHealth += std::max(maxHealth / 100, 1);
            setCrestInUse(true);
            co_await engine::waitSeconds(1);
        } else {
            setCrestInUse(false);
            co_await engine::nextFrame();
        }
    }
}

// Opens the death window on request, whatever the health is, and leaves deathWindowActive as it
// was.
void PlayerStats::OnDeathWindow() {
    if (preDeathWindow) {
        preDeathWindow->setActive(true);
    }
    if (gameManager) {
        gameManager->playerPreDeath = true;
    }
}

// Hands the scene over from the player to the death camera and the death screen. The player's node
// goes inactive near the end, after its view has been read.
void PlayerStats::OnDeathReal() {
    if (engine::Node* deathCam = playerDeathCam.get()) {
        // As a root of its own the camera stays active when a player node above it is deactivated
        // below.
        deathCam->setParent(nullptr);
        for (const auto& child : deathCam->children()) {
            child->destroy();
        }
        // The rig falls: its collider and its death-camera behaviour take over. Components are
        // matched by their content name so that this works whichever subsystem provides them.
        for (const auto& component : deathCam->components()) {
            const std::string& type = component->type().name();
            if (type == "SphereCollider" || type == "PlayerDeathCamera") {
                component->setEnabled(true);
            }
        }
        if (auto* body = deathCam->getComponent<engine::RigidBody>()) {
            body->useGravity = true;
        }
        if (auto* camera = deathCam->getComponent<engine::Camera>()) {
            camera->clearFlags = engine::Camera::ClearFlags::Skybox;
        }
    }
    if (playerDeathUi) {
        // The death screen appears where the current camera looks from, or at the player's own
        // place if no camera is set.
        const engine::Node* view = playerCurrentCam ? playerCurrentCam.get() : &node();
        scene().instantiate(*playerDeathUi, view->position(), view->rotation());
    }
    node().setActive(false);
    if (engine::Node* canvas = level_ ? level_->canvas() : nullptr) {
        canvas->setActive(false);
    }
    // The death screen needs a free, visible pointer, which play may have locked.
    if (engine::Application* application = application_) {
        application->setPointerLock(engine::PointerLock::None);
        application->setPointerVisible(true);
    }
    // Unlocked only if the stored value does not show it as earned and the play service is
    // connected.
    if (settings().getInt(keys::kAchievement01) <= 0 && AchievementsObject &&
        AchievementsObject->isConnectedToGooglePlayServices) {
        AchievementsObject->UnlockAchievement01();
    }
}

void PlayerStats::describe(engine::Schema<PlayerStats>& s) {
    // The two ops are registered under their names as strings, apart from the C++ names. The
    // crest's parameter is checked, but its animator may be absent, which setCrestInUse allows
    // for.
    s.field<&PlayerStats::playerCurrentCam>()
        .field<&PlayerStats::playerDeathCam>()
        .field<&PlayerStats::playerDeathUi>()
        .field<&PlayerStats::preDeathWindow>()
        .field<&PlayerStats::weaponstate>()
        .field<&PlayerStats::coolDown>()
        .field<&PlayerStats::playerName>()
        .field<&PlayerStats::playerGender>()
        .field<&PlayerStats::playerRace>()
        .field<&PlayerStats::playerProtector>()
        .field<&PlayerStats::playerCulture>()
        .field<&PlayerStats::playerProfession>()
        .field<&PlayerStats::playerHair>()
        .field<&PlayerStats::playerBeard>()
        .field<&PlayerStats::playerHairColor>()
        .field<&PlayerStats::currentHealth>()
        .field<&PlayerStats::maxHealth>()
        .field<&PlayerStats::atFire>()
        .field<&PlayerStats::lastHealthDrain>()
        .field<&PlayerStats::currentStamina>()
        .field<&PlayerStats::maxStamina>()
        .field<&PlayerStats::lastStaminaDrain>()
        .field<&PlayerStats::staminaDrainedSFX>()
        .field<&PlayerStats::staminaAs>()
        .field<&PlayerStats::currentMana>()
        .field<&PlayerStats::maxMana>()
        .field<&PlayerStats::crimeScore>()
        .field<&PlayerStats::valorScore>()
        .field<&PlayerStats::playerMoney>()
        .field<&PlayerStats::maxCarryWeight>()
        .field<&PlayerStats::currentWeight>()
        .field<&PlayerStats::currentWeightF>()
        .field<&PlayerStats::deathWindowActive>()
        .field<&PlayerStats::StaminaReg>()
        .field<&PlayerStats::AchievementsObject>()
        .field<&PlayerStats::PostProcess>()
        .field<&PlayerStats::PostProcessTp>()
        .field<&PlayerStats::blurEffectCurrent>()
        .field<&PlayerStats::blurInProgress>()
        .field<&PlayerStats::regularPotionsTemp>()
        .field<&PlayerStats::potionTransferCompleted>()
        .op("OnDeathReal", &PlayerStats::OnDeathReal)
        .op("OnDeathWindow", &PlayerStats::OnDeathWindow)
        .needsNodeParameter(Level::slot(HudPart::Crest).path, "Crest_Use",
                            engine::ParameterKind::Bool, engine::AnimatorPresence::Optional);
    Level::neededBy(s);
}

} // namespace game
