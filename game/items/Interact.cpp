/*
 * Casts one ray a frame from camMain and passes what it met to three handlers in turn: items and
 * books, usable things, then the NPC display. start() must have found the level first, since HUD
 * changes go through level_, and it gathers the NPC and skeleton lists that hideAllMarkers() walks
 * later. The handlers act mostly on changes, which they detect by what they remembered from
 * earlier frames: usableInReach for the crosshair, lastObjectPointedAt, objectPointSwitch and
 * outlineEnabled for the NPC. EnemyUiCache holds back the clearing of the display just after the
 * start.
 */
#include "game/items/Interact.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Image.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/GameManager.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/Health_NPC_UI.h"
#include "game/items/TargetTpNpcUi.h"
#include "game/items/Usable.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/player/TP_PlayerScript.h"
#include "game/ui/ScaleUIdistance.h"
#include "game/ui/ShowMessage.h"
#include "game/ui/UICrosshairChanger.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <optional>
#include <string>

namespace game {

namespace {

constexpr float kPickupSoundGap = 0.25f;
constexpr float kNpcSightDistance = 4.5f;
// Further than any usable thing's reach; each says how near the player must be.
constexpr float kUsableSightDistance = 6;
constexpr std::string_view kUseButton = "Use";
// The level's own look of the enemy display lasts this long before the ray takes over.
constexpr float kEnemyDisplayHold = 1;
// The third-person marker sits this much lower than the NPC's own floating marker.
constexpr float kTpMarkerDrop = 1.05f;

std::vector<engine::Ref<engine::Node>> tagged(const engine::Scene& scene, std::string_view tag) {
    std::vector<engine::Ref<engine::Node>> found;
    for (engine::Node* node : scene.findAllWithTag(tag)) {
        found.emplace_back(node);
    }
    return found;
}

// An NPC or skeleton of the lists that is still in the level; one removed since (a courier that
// arrived, a spawned NPC gone) is skipped.
engine::Node* stillThere(const engine::Ref<engine::Node>& listed) {
    engine::Node* node = listed.get();
    return node && !node->destroyPending() ? node : nullptr;
}

// Null is accepted, so callers can pass the result of a lookup without checking it.
void setShown(engine::Node* node, bool shown) {
    if (node) {
        node->setActive(shown);
    }
}

void showMarkers(const engine::Node& npc, bool normal, bool red) {
    setShown(npc.findChild(paths::kNpcTarget), normal);
    setShown(npc.findChild(paths::kNpcTargetRed), red);
}

// What the view's ray met, if it lies within `reach`.
engine::Node* within(const std::optional<engine::RaycastHit>& hit, float reach) {
    return hit && hit->distance <= reach ? hit->node : nullptr;
}

} // namespace

void Interact::start() {
    input_ = engine().requireService<engine::Input>(*this);
    physics_ = engine().service<engine::PhysicsWorld>();
    playerStats = node().getComponent<PlayerStats>();
    weaponstate = node().getComponentInChildren<WeaponMeleeAnimate>(true);
    if (Level* level = Level::of(*this)) {
        // Has to be set before the loop below, because show() does nothing while level_ is empty.
        level_ = level;
        for (const HudPart part :
             {HudPart::NpcHealthPanel, HudPart::TargetTp, HudPart::TargetTpNormal,
              HudPart::TargetTpRed, HudPart::NpcBossIcon, HudPart::NpcDamageText,
              HudPart::NpcBackstabText}) {
            show(part, true);
        }
        uiManager = level->uiManager();
        if (UIManager* manager = uiManager.get()) {
            uiSA = manager->uISkillsAndAttributes;
        }
        if (engine::Node* canvas = level->canvas()) {
            showMessage = canvas->getComponentInChildren<ShowMessage>(true);
        }
        gameManager = level->gameManager();
        tpPlayer = level->onPlayer<TP_PlayerScript>();
    }
    startSequence(holdEnemyDisplay());
    ListOfEnemies = tagged(scene(), paths::kNpcTag);
    ListOfSkeletons = tagged(scene(), paths::kSkeletonTag);
}

// Until the wait ends, clearDisplay(true) leaves the HUD parts alone. Meeting an NPC or some other
// thing changes them even during the wait.
engine::Sequence Interact::holdEnemyDisplay() {
    co_await engine::waitSeconds(kEnemyDisplayHold);
    EnemyUiCache = false;
}

void Interact::update() {
    const engine::Camera* view = camMain.get();
    if (!view || !physics_) {
        return;
    }
    // One ray as far as the furthest of the three reaches serves them all: the nearest thing it
    // meets is the nearest thing each shorter ray would have met, when it lies within that reach.
    const engine::Node& eye = view->node();
    // With the default interactDistance of 1.5 the ray is 6 long; an interactDistance of 8 would
    // lengthen it to 8, and within() still cuts the other two handlers at their own reach.
    const float furthest = std::max({interactDistance, kNpcSightDistance, kUsableSightDistance});
    const auto hit = physics_->raycast(eye.position(), eye.forward(), furthest, layersToCastOn);
    // A hit at 3, with the default distances, is nullptr for items (1.5) but reaches the usable
    // (6) and NPC (4.5) handlers. A hit exactly at the limit counts as within it.
    reachForItems(within(hit, interactDistance));
    reachForUsables(within(hit, kUsableSightDistance), hit ? hit->distance : 0);
    lookForNpcs(within(hit, kNpcSightDistance));
}

// First settles whether there is a usable thing, then updates the crosshair if that answer
// changed, and last reads the button. The button is read every frame, outside the change test, so
// a thing already in sight can be used again.
void Interact::reachForUsables(engine::Node* met, float distance) {
    Usable* usable = met ? met->getComponent<Usable>() : nullptr;
    // The thing's own reach decides within the ray's: at a distance of 2.5, one with a reach of 2
    // is treated as if nothing were there.
    if (usable && (!usable->isActiveAndEnabled() || distance > usable->reach)) {
        usable = nullptr;
    }
    if (!usable) {
        // The crosshair goes back to normal once, when the usable thing is lost, and is not
        // rewritten on each frame without one.
        if (usableInReach) {
            usableInReach = nullptr;
            showOnCrosshair(CrosshairState::Normal);
        }
        return;
    }
    if (usableInReach.get() != &usable->node()) {
        usableInReach = &usable->node();
        showOnCrosshair(usable->crosshair);
    }
    if (input_ && input_->getButtonDown(kUseButton)) {
        usable->use();
    }
}

void Interact::showOnCrosshair(CrosshairState state) {
    engine::Node* at = level_ ? level_->hud(HudPart::Crosshair) : nullptr;
    if (UICrosshairChanger* crosshair = at ? at->getComponent<UICrosshairChanger>() : nullptr) {
        crosshair->crosshairState = state;
    }
}

void Interact::reachForItems(engine::Node* met) {
    if (!met) {
        return;
    }
    engine::Node& target = *met;
    const bool isItem = target.tag() == paths::kItemTag;
    if (!isItem && target.tag() != paths::kBookTag) {
        return;
    }
    // Recorded before the movement test, so a thing merely looked at is remembered too.
    objectPointedAt = &target;
    // Taking happens while the player is on the move, so walking up to a thing picks it up.
    if (!input_ || !input_->joystick("Joystick").isActive) {
        return;
    }
    // step holds back only the sound. Two items met within the gap are both taken, but the second
    // is silent.
    if (step) {
        startSequence(PlaySound(isItem ? itemSFX : bookSfx));
    }
    // Called by name, so this class need not know which component does the picking up. The tag was
    // read into isItem beforehand, and target is not touched after the call.
    target.callOnComponents("PickupThisItem");
    if (isItem) {
        engine::BoundOperation::invokeAll(onItemTaken, *this, "onItemTaken");
    }
}

// Has three outcomes: nothing met clears the display as lost sight, a thing that is no NPC clears
// it in part, and an NPC is either shown or, when dead, taken off the panel. Both the tag and the
// NPC component are needed to count as one.
void Interact::lookForNpcs(engine::Node* seen) {
    if (!seen) {
        clearDisplay(true);
        return;
    }
    const bool isNpc = seen->tag() == paths::kNpcTag || seen->tag() == paths::kSkeletonTag;
    const NPC* npc = isNpc ? seen->getComponent<NPC>() : nullptr;
    if (!npc) {
        clearDisplay(false);
        return;
    }
    objectPointedAt = seen;
    if (seen != lastObjectPointedAt.get() || !objectPointSwitch) {
        // Looking straight from one NPC to another never passes through clearDisplay(), so the
        // first one's markers are switched off here before the second one's are shown.
        if (objectPointSwitch) {
            hideAllMarkers();
            objectPointSwitch = false;
        }
        lastObjectPointedAt = seen;
        objectPointSwitch = true;
    }
    if (npc->npcHealth < 1) {
        show(HudPart::NpcHealthPanel, false);
        show(HudPart::TargetTp, false);
        if (npc->isBoss) {
            show(HudPart::NpcBossIcon, false);
        }
        show(HudPart::NpcDamageText, false);
        // With this false, the next living NPC in sight is taken up as new, even if it is the same
        // node.
        objectPointSwitch = false;
        outlineEnabled = false;
        return;
    }
    showNpc(*seen, *npc);
}

// Runs on every frame a living NPC is in sight, so health, marker colour and view mode follow
// their changes without any event.
void Interact::showNpc(engine::Node& seen, const NPC& npc) {
    outlineEnabled = true;
    const auto* ai = seen.getComponent<NPCAiNavmesh>();
    const WeaponMeleeAnimate* weapon = weaponstate.get();
    const bool canStab = weapon && (weapon->backstab || weapon->backstabs);
    // Either weapon flag is enough for a stab. An NPC without NPCAiNavmesh counts as not engaged,
    // so its marker can be red; one that is engaged gets the normal marker whatever the weapon.
    const bool red = canStab && !(ai && ai->engagedInCombat);
    showMarkers(seen, !red, red);
    show(HudPart::TargetTpRed, red);
    show(HudPart::TargetTpNormal, !red);

    show(HudPart::NpcHealthPanel, true);
    const TP_PlayerScript* view = tpPlayer.get();
    show(HudPart::TargetTp, view && view->isTpMode);
    if (npc.isBoss) {
        show(HudPart::NpcBossIcon, true);
    }
    Level* level = level_.get();
    if (!level) {
        return;
    }
    if (engine::Node* bar = level->hud(HudPart::NpcHealthBar)) {
        if (auto* fill = bar->getComponent<engine::Image>()) {
            // Health of 30 out of 120 fills 0.25 of the bar. Both values are converted before the
            // division to keep the fraction, and a maximum of 0 gives an empty bar instead of a
            // division by zero.
            fill->setFillAmount(npc.npcMaxHealth > 0 ? static_cast<float>(npc.npcHealth) /
                                                           static_cast<float>(npc.npcMaxHealth)
                                                     : 0.0f);
        }
    }
    // The height comes from the normal marker even while the red one is showing. If it has no
    // ScaleUIdistance, the panel and the target keep the offset they already had.
    const engine::Node* marker = seen.findChild(paths::kNpcTarget);
    const auto* floating = marker ? marker->getComponent<ScaleUIdistance>() : nullptr;
    if (engine::Node* panelNode = level->hud(HudPart::NpcHealthPanel)) {
        if (auto* panel = panelNode->getComponent<Health_NPC_UI>()) {
            panel->objectPointedAt = &seen;
            if (floating) {
                panel->positionOffset = floating->positionOffset;
            }
        }
    }
    if (engine::Node* targetNode = level->hud(HudPart::TargetTp)) {
        if (auto* target = targetNode->getComponent<TargetTpNpcUi>()) {
            target->objectPointedAt = &seen;
            if (floating) {
                // A floating offset of 2 puts the health panel at 2 and this marker at 0.95.
                target->positionOffset = floating->positionOffset - kTpMarkerDrop;
            }
        }
    }
}

// What the longer ray meets is not a living NPC: the display goes, and the markers with it. With
// nothing in sight at all, the display waits out its first second and then goes whole.
void Interact::clearDisplay(bool sightLost) {
    objectPointSwitch = false;
    // A ray that met something else takes these four parts down at once, even in the first second;
    // only a ray that met nothing has to wait for EnemyUiCache.
    if (!sightLost || !EnemyUiCache) {
        show(HudPart::NpcHealthPanel, false);
        show(HudPart::TargetTp, false);
        show(HudPart::NpcBossIcon, false);
        show(HudPart::NpcDamageText, false);
    }
    // These three parts stay when the ray met something that is no NPC, and go only when it met
    // nothing and the first second is over.
    if (sightLost && !EnemyUiCache) {
        show(HudPart::TargetTpNormal, false);
        show(HudPart::TargetTpRed, false);
        show(HudPart::NpcBackstabText, false);
    }
    // The flag limits the walk over both lists to the frame the NPC is lost, not every frame spent
    // looking elsewhere.
    if (outlineEnabled) {
        hideAllMarkers();
        outlineEnabled = false;
    }
}

// Goes through both lists instead of only the last NPC, so no listed node still in the level keeps
// a marker. It logs a line for each node, which is one more reason to call it on changes and not
// every frame.
void Interact::hideAllMarkers() {
    for (const auto& listed : ListOfEnemies) {
        if (const engine::Node* npc = stillThere(listed)) {
            showMarkers(*npc, false, false);
            log().info("Target OFF");
        }
    }
    for (const auto& listed : ListOfSkeletons) {
        if (const engine::Node* skeleton = stillThere(listed)) {
            showMarkers(*skeleton, false, false);
            log().info("Target2 OFF");
        }
    }
}

void Interact::show(HudPart part, bool shown) {
    if (Level* level = level_.get()) {
        setShown(level->hud(part), shown);
    }
}

// The list is held by reference, so it must stay alive until the sequence has picked its clip;
// reachForItems() passes member lists. Without a source it ends before step is cleared, so later
// calls are not held back.
engine::Sequence Interact::PlaySound(const std::vector<engine::AudioClip>& clips) {
    engine::AudioSource* source = interactionAS.get();
    if (!source) {
        co_return;
    }
    step = false;
    if (!clips.empty()) {
        // The index relies on range() leaving out its upper end: three clips give 0, 1 or 2. An
        // empty list is skipped, yet still waits out the gap.
        const int pick = random().range(0, static_cast<int>(clips.size()));
        source->clip = clips[static_cast<std::size_t>(pick)];
        source->play();
    }
    co_await engine::waitSeconds(kPickupSoundGap);
    step = true;
}

void Interact::describe(engine::Schema<Interact>& s) {
    // The fields followed by runtime() are ones this class fills in during play: the last NPC, the
    // two display flags and the two lists.
    s.field<&Interact::layersToCastOn>()
        .field<&Interact::KeyBlue>()
        .field<&Interact::KeyRed>()
        .field<&Interact::KeyYellow>()
        .field<&Interact::interactDistance>()
        .field<&Interact::objectPointedAt>()
        .field<&Interact::lastObjectPointedAt>()
        .runtime()
        .field<&Interact::itemSFX>()
        .field<&Interact::coinsSFX>()
        .field<&Interact::mountingSFX>()
        .field<&Interact::containerSFX>()
        .field<&Interact::bookSfx>()
        .field<&Interact::interactionAS>()
        .field<&Interact::onItemTaken>()
        .field<&Interact::camMain>()
        .field<&Interact::outlineEnabled>()
        .runtime()
        .field<&Interact::objectPointSwitch>()
        .runtime()
        .field<&Interact::ListOfEnemies>()
        .runtime()
        .field<&Interact::ListOfSkeletons>()
        .runtime();
    Level::neededBy(s);
}

} // namespace game
