/*
 * Turns the worn gear into combat numbers and movement speeds. wear() and takeOff() change the
 * table of gear, and update() reads it each frame to work out damage, shield score and armour
 * rating. The speed class is picked from those numbers before they are refreshed, so new gear
 * reaches the speeds one frame after it reaches the numbers. start() collects the player's
 * components and the HUD icons, and the per-frame code copes with each of them being absent.
 */
#include "game/items/EquipmentManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Light.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/items/Item.h"
#include "game/items/ItemQuestUse.h"
#include "game/items/OnScreenButtons.h"
#include "game/items/Slot.h"
#include "game/player/FirstPersonPlayer.h"
#include "game/player/TP_PlayerScript.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

// The conditions in the last two columns exclude one another, so at most one row matches in a
// frame. Armour without a weapon matches none.
const EquipmentManager::SpeedClass EquipmentManager::kSpeedClasses[3] = {
    // armed, no armour
    {&EquipmentManager::weaponSpeedChanged1, {8, 6}, {6, 4}, true, false, false, true},
    // unarmed, no armour
    {&EquipmentManager::weaponSpeedChanged2, {9, 7}, {7, 5}, false, true, false, false},
    // armed and armoured: both icons hidden
    {&EquipmentManager::weaponSpeedChanged3, {6, 4}, {5, 3}, false, false, true, true},
};

namespace {

// Drops the fraction by way of int, so 3.6 becomes 3.
float truncated(float value) {
    return static_cast<float>(static_cast<int>(value));
}

} // namespace

void EquipmentManager::start() {
    Level* found = level();
    // Without a level the skills stay unset, and update() then counts their modifiers as zero.
    if (!found) {
        return;
    }
    engine::Node* player = found->player();
    playerGo = player;
    if (player) {
        skillsAttributes = player->getComponent<PlayerSkillsAndAttributes>();
        wepMAnim = player->getComponentInChildren<WeaponMeleeAnimate>(true);
        tpPlayer = player->getComponent<TP_PlayerScript>();
    }
    uiManager = found->uiManager();
    slowIcon_ = found->hud(HudPart::SlowIcon);
    slowerIcon_ = found->hud(HudPart::SlowerIcon);
}

Level* EquipmentManager::level() {
    if (!level_) {
        level_ = Level::of(*this);
    }
    return level_.get();
}

// The order matters: updateWeapon() reads torchDrawn, and the arrow damage reads the weaponDamage
// that updateWeapon() has just set.
void EquipmentManager::update() {
    weaponDrawn = isWorn(GearKind::Weapon);
    torchDrawn = isWorn(GearKind::Torch);
    updateSpeedClass();
    updateWeapon();
    // Cleared first, so a shield still marked as worn whose item has gone scores nothing.
    shieldScore = 0;
    if (Item* shield = isWorn(GearKind::Shield) ? worn(GearKind::Shield) : nullptr) {
        shieldScore = shield->powerScore;
    }
    const PlayerSkillsAndAttributes* skills = skillsAttributes.get();
    const int meleeMOD = skills ? skills->meleeMOD : 0;
    if (!isWorn(GearKind::Missile)) {
        missileDamage = 0;
    } else if (isWorn(GearKind::Weapon)) {
        Item* arrows = worn(GearKind::Missile);
        missileDamage = weaponDamage + (arrows ? arrows->powerScore : 0) + meleeMOD;
    }
    updateArmour();
}

// Goes by the stored node and not by the worn flag, which setWears() can change on its own;
// callers that need both test isWorn() as well.
Item* EquipmentManager::worn(GearKind kind) const {
    const engine::Node* node = wornNode(kind);
    return node ? node->getComponent<Item>() : nullptr;
}

Slot* EquipmentManager::wornSlot(GearKind kind) const {
    return gear(kind).slot.get();
}

void EquipmentManager::showIn(GearKind kind, Slot& slot) {
    gear(kind).slot = &slot;
}

std::optional<GearKind> EquipmentManager::kindWearing(const engine::Node& item) const {
    for (GearKind kind : kGearKinds) {
        if (wornNode(kind) == &item) {
            return kind;
        }
    }
    return std::nullopt;
}

namespace {

// The quest effect of the item on `node`, if the level content gave it one.
ItemQuestUse* questEffectOf(const engine::Node* node) {
    // A missing node, item or effect gives null, so wear() and takeOff() can ask about an empty
    // entry.
    const Item* item = node ? node->getComponent<Item>() : nullptr;
    return item ? item->effectScript.get() : nullptr;
}

} // namespace

// The table is updated before either effect is called, so an effect that reads it finds the new
// gear. The old item's effect ends before the new one's begins.
void EquipmentManager::wear(GearKind kind, engine::Node& item, Slot* slot) {
    WornGear& entry = gear(kind);
    engine::Node* before = entry.item.get();
    entry.worn = true;
    entry.item = &item;
    entry.slot = slot;
    // Putting on the node already worn only refreshes its slot and flag; going on would end its
    // effect and start it again.
    if (before == &item) {
        return;
    }
    if (ItemQuestUse* effect = questEffectOf(before)) {
        effect->QuestItemUneqipReset();
    }
    if (ItemQuestUse* effect = questEffectOf(&item)) {
        effect->QuestItemUsageEffect();
    }
}

void EquipmentManager::takeOff(GearKind kind) {
    WornGear& entry = gear(kind);
    // The effect is fetched before the entry is cleared, because clearing drops the node it is
    // found through.
    ItemQuestUse* effect = questEffectOf(entry.item.get());
    entry = WornGear{};
    if (effect) {
        effect->QuestItemUneqipReset();
    }
}

void EquipmentManager::showModels(const Item& item, bool shown) {
    for (const engine::Ref<engine::Node>* model : {&item.itemGO, &item.itemGO3}) {
        if (engine::Node* n = model->get()) {
            n->setActive(shown);
        }
    }
}

void EquipmentManager::lowerShield(const Item* shield) {
    if (shield) {
        showModels(*shield, false);
    }
    // The whole rating goes, helmet and chest included, until updateArmour() next computes it. The
    // table is not touched here; taking the shield out of it is the work of takeOff().
    armorScore = 0;
    OnScreenButtons::showBlock(scene(), false);
    Level* found = level();
    if (engine::Node* arm = found ? found->role(LevelRole::ShieldHolder) : nullptr) {
        if (auto* animator = arm->getComponent<engine::Animator>()) {
            animator->setBool("equipeed", false);
        }
    }
}

// The class is chosen from the rating and damage the previous frame left, before this frame
// recomputes them, and applied once per change of class.
void EquipmentManager::updateSpeedClass() {
    // This case has no row in kSpeedClasses, so only the icons change. The speeds and the mark of
    // the last class stay: a player who was unarmed at 9 still walks at 9 after putting on armour
    // alone.
    if (armorScore > 0 && weaponDamage == 0) {
        showSpeedIcons(true, false);
    }
    // The view counts here only when the class changes. A switch of view within a class is handled
    // by CameraChangeSpeedCheckFp() and CameraChangeSpeedCheckTp().
    const TP_PlayerScript* view = tpPlayer.get();
    const bool thirdPerson = view && view->isTpMode;
    for (const SpeedClass& speedClass : kSpeedClasses) {
        if ((armorScore > 0) != speedClass.armoured || (weaponDamage > 0) != speedClass.armed) {
            continue;
        }
        // The speeds are written on a change of class only, so a value set elsewhere is not
        // overwritten every frame. Clearing all three marks before setting one leaves a single
        // class marked.
        if (!(this->*speedClass.mark)) {
            applyClass(speedClass, thirdPerson);
            weaponSpeedChanged1 = weaponSpeedChanged2 = weaponSpeedChanged3 = false;
            this->*speedClass.mark = true;
        }
        showSpeedIcons(speedClass.speed1, speedClass.speed2);
    }
}

void EquipmentManager::applyClass(const SpeedClass& speedClass, bool thirdPerson) {
    // An armed player without armour gets 8 and 6 in first person, 6 and 4 in third: the first for
    // walking, running and jumping, the second for the slowed pace.
    const float* pair = thirdPerson ? speedClass.thirdPerson : speedClass.firstPerson;
    applySpeeds(pair[0], pair[1]);
}

void EquipmentManager::applySpeeds(float walkAndRun, float slowed) {
    const engine::Node* playerNode = playerGo.get();
    auto* player = playerNode ? playerNode->getComponent<FirstPersonPlayer>() : nullptr;
    if (!player) {
        return;
    }
    player->walkingSpeed = walkAndRun;
    player->runningSpeed = walkAndRun;
    player->jumpingSpeed = walkAndRun;
    player->slowedSpeed = slowed;
}

void EquipmentManager::showSpeedIcons(bool speed1, bool speed2) {
    for (const auto& [ref, shown] :
         {std::pair{&slowIcon_, speed1}, std::pair{&slowerIcon_, speed2}}) {
        engine::Node* icon = ref->get();
        // This runs every frame, so an icon already in the wanted state is left alone.
        if (icon && icon->activeSelf() != shown) {
            icon->setActive(shown);
        }
    }
}

// Relies on the marks left by updateSpeedClass(); before any class has been applied none is set
// and the speeds stay as they are.
void EquipmentManager::CameraChangeSpeedCheckFp() {
    for (const SpeedClass& speedClass : kSpeedClasses) {
        if (this->*speedClass.mark) {
            applyClass(speedClass, false);
        }
    }
    log().info("FP Mode - speeds to HI");
}

void EquipmentManager::CameraChangeSpeedCheckTp() {
    for (const SpeedClass& speedClass : kSpeedClasses) {
        if (this->*speedClass.mark) {
            applyClass(speedClass, true);
        }
    }
    log().info("TP Mode - speeds to LOW");
}

void EquipmentManager::updateWeapon() {
    if (!isWorn(GearKind::Weapon)) {
        weaponDamage = 0;
        return;
    }
    Item* held = worn(GearKind::Weapon);
    const PlayerSkillsAndAttributes* skills = skillsAttributes.get();
    // A power of 12 with a meleeMOD of 3 gives 15. A sum of zero makes updateSpeedClass() treat
    // the player as unarmed, even with a weapon in hand.
    weaponDamage = (skills ? skills->meleeMOD : 0) + (held ? held->powerScore : 0);
    // The torch shows only while a weapon is held; its light follows it when the torch's own
    // node is in play.
    Item* torchItem = worn(GearKind::Torch);
    // The item is recognised by its name, and the match is case-sensitive; a torch whose name
    // lacks this word keeps its model and light untouched.
    if (torchItem && torchItem->itemName.find("Torch") != std::string::npos) {
        const bool lit = isWorn(GearKind::Torch) && torchDrawn;
        if (engine::Node* model = torchItem->itemGO.get()) {
            if (model->activeSelf() != lit) {
                model->setActive(lit);
            }
            if (torchItem->node().activeSelf()) {
                if (auto* light = model->getComponentInChildren<engine::Light>(true)) {
                    light->setEnabled(lit);
                }
            }
        }
    }
}

// The rating from the worn chest piece, helmet and shield. A full set weighs in the armour
// skill of its kind; a full heavy set at skill 80 or more, and a full set of unknown kind, keep
// the rating they had.
void EquipmentManager::updateArmour() {
    // A piece counts only if its kind is marked as worn and its item still exists; otherwise it is
    // null here and adds zero below.
    Item* chestItem = isWorn(GearKind::Chest) ? worn(GearKind::Chest) : nullptr;
    Item* headItem = isWorn(GearKind::Head) ? worn(GearKind::Head) : nullptr;
    Item* shieldItem = isWorn(GearKind::Shield) ? worn(GearKind::Shield) : nullptr;
    const PlayerSkillsAndAttributes* skills = skillsAttributes.get();
    const int blockMOD = skills ? skills->blockMOD : 0;
    const int c = chestItem ? chestItem->powerScore : 0;
    const int h = headItem ? headItem->powerScore : 0;
    const int s = shieldItem ? shieldItem->powerScore : 0;

    if (chestItem && headItem && shieldItem) {
        const ArmorType kind = chestItem->armorType;
        // Only the chest piece and helmet are compared; the shield's own kind plays no part. For a
        // mixed set, scores of 10, 6 and 4 with a blockMOD of 5 give 5 + 30 = 35.
        if (kind != headItem->armorType) {
            armorScore = blockMOD + static_cast<int>(static_cast<float>(c + h + s) * 1.5f);
            return;
        }
        if (kind == ArmorType::None || !skills) {
            return;
        }
        // ArmorType::None has already returned, so whatever is not light here is heavy.
        const int skill = kind == ArmorType::LightArmor ? skills->lightArmor : skills->heavyArmor;
        // The factor grows slowly with skill: at skill 50 it is 2.25, so scores adding up to 20
        // give a base of 45.
        const float base =
            (static_cast<float>(skill) / 200.0f + 2.0f) * static_cast<float>(c + h + s);
        float bonus = 0;
        if (skill >= 80) {
            if (kind == ArmorType::HeavyArmor) {
                return;
            }
            bonus = truncated(base * 0.4f);
        } else if (skill >= 25) {
            // Base and bonus are each cut to a whole number before they are added. With a base of
            // 45, light armour gains 3 (from 3.6) and heavy armour 6 (from 6.75), making 48 or 51
            // before blockMOD. Below skill 25 there is no bonus.
            bonus = truncated(base * (kind == ArmorType::LightArmor ? 0.08f : 0.15f));
        }
        armorScore = blockMOD + static_cast<int>(base) + static_cast<int>(bonus);
        return;
    }
    if (chestItem || headItem || shieldItem) {
        // An incomplete set is a plain sum, with no weight for skill or kind: a helmet of 6 and a
        // shield of 4 with a blockMOD of 5 give 15.
        armorScore = blockMOD + c + h + s;
    } else {
        // With nothing worn blockMOD is left out too, so the rating is exactly zero and
        // updateSpeedClass() sees an unarmoured player.
        armorScore = 0;
    }
}

// The kind is a template argument so that each accessor is a plain member function that needs no
// kind passed in. Only the worn flag gets a setter. The name ending in "Slot" gives the item's
// node, the one ending in "Slott" the widget.
template <GearKind K>
void EquipmentManager::describeGear(engine::Schema<EquipmentManager>& s, const char* name) {
    using E = EquipmentManager;
    const std::string kind = name;
    s.property(kind, &E::wears<K>, &E::setWears<K>)
        .runtime()
        .property(kind + "Slot", &E::wornItemRef<K>)
        .runtime()
        .property(kind + "Slott", &E::wornSlotRef<K>)
        .runtime();
}

void EquipmentManager::describe(engine::Schema<EquipmentManager>& s) {
    using E = EquipmentManager;
    s.field<&E::weaponDrawn>()
        .runtime()
        .field<&E::torchDrawn>()
        .runtime()
        .field<&E::tpPlayer>()
        .field<&E::weaponDamage>()
        .runtime()
        .field<&E::shieldScore>()
        .runtime()
        .field<&E::armorScore>()
        .runtime()
        .field<&E::missileDamage>()
        .runtime()
        .field<&E::missileCount>()
        .runtime()
        .field<&E::weaponSpeedChanged1>()
        .runtime()
        .field<&E::weaponSpeedChanged2>()
        .runtime()
        .field<&E::weaponSpeedChanged3>()
        .runtime()
        .op("CameraChangeSpeedCheckFp", &E::CameraChangeSpeedCheckFp)
        .op("CameraChangeSpeedCheckTp", &E::CameraChangeSpeedCheckTp);
    Level::neededBy(s);
    // One call for each entry of kGearKinds; a new kind needs its own call here to be reachable by
    // name.
    describeGear<GearKind::Weapon>(s, "weapon");
    describeGear<GearKind::Shield>(s, "shield");
    describeGear<GearKind::Torch>(s, "torch");
    describeGear<GearKind::Head>(s, "head");
    describeGear<GearKind::Chest>(s, "chest");
    describeGear<GearKind::Necklace>(s, "necklace");
    describeGear<GearKind::Missile>(s, "missile");
}

} // namespace game
