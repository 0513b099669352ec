/*
 * Carries out the use of one inventory item, choosing the path by its type and, for keys, potions
 * and food, by words in its name. Gear is handled by comparing the item with what is worn of its
 * kind: nothing, this very item, or another one. The slot, the item and the equipment table have
 * to change together, and the old entry is cleaned up before the table is overwritten. Potions,
 * food and keys are spent through the bag, and spending the last unit destroys the item's node, so
 * the item must not be read afterwards.
 */
#include "game/items/ItemUse.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/OnScreenButtons.h"
#include "game/items/Slot.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/items/WeightedInventory.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

// The match is case-sensitive and finds the word anywhere, so "Keyring" contains "Key".
bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

} // namespace

void ItemUse::use(Item& item) {
    switch (item.type) {
    case ItemType::Weapon:
        useWeapon(item);
        break;
    case ItemType::Shield:
        useShield(item);
        break;
    case ItemType::Chest:
    case ItemType::Helmet:
    case ItemType::Necklace:
    case ItemType::Missile:
        useArmour(item);
        break;
    case ItemType::Key:
        useKey(item);
        break;
    case ItemType::Potion:
        usePotionOrFood(item);
        break;
    case ItemType::Food:
        // Food with "Health" in its name is eaten after the potion rules have had it; a unit
        // those rules used up is not eaten again.
        if (!usePotionOrFood(item) && contains(item.itemName, "Health")) {
            eatHealthFood(item);
        }
        break;
    case ItemType::Torch:
        useTorch(item);
        break;
    // Lightsource, Book, Ingredient and Alchemy items end up here and do nothing when used.
    default:
        break;
    }
}

// The argument is a pointer to member, so callers name a clip list without fetching the bag; with
// no bag the sound is skipped.
void ItemUse::playSound(std::vector<engine::AudioClip> WeightedInventory::*clips) {
    if (WeightedInventory* bag = slot_.inventory.get()) {
        bag->PlaySound(bag->*clips);
    }
}

// Finds the old slot and item through the equipment table, so it has to run before wear or takeOff
// changes the entry. The item's flag is cleared on its own as well, because the item can still be
// there when its slot is gone.
void ItemUse::releaseWorn(EquipmentManager& equipment, GearKind kind) {
    if (Slot* slot = equipment.wornSlot(kind)) {
        slot->markNotWorn();
    }
    if (Item* worn = equipment.worn(kind)) {
        worn->equiped = false;
    }
}

void ItemUse::hideModelsOf(EquipmentManager& equipment, GearKind kind) {
    if (Item* worn = equipment.worn(kind)) {
        EquipmentManager::showModels(*worn, false);
    }
}

void ItemUse::useWeapon(Item& item) {
    EquipmentManager* eq = slot_.equipManager.get();
    if (!eq) {
        return;
    }
    constexpr GearKind kWeapon = GearKind::Weapon;
    engine::Scene& scene = slot_.scene();
    if (!eq->isWorn(kWeapon)) {
        slot_.markWorn();
        eq->wear(kWeapon, item.node(), &slot_);
        EquipmentManager::showModels(item, true);
        playSound(&WeightedInventory::equipWeaponSFX);
        OnScreenButtons::showAttack(scene, true);
        slot_.log().info("NO Weapon part");
    } else if (eq->wornNode(kWeapon) == &item.node()) {
        // Using the weapon that is already worn takes it off.
        slot_.markNotWorn();
        EquipmentManager::showModels(item, false);
        eq->takeOff(kWeapon);
        playSound(&WeightedInventory::equipWeaponSFX);
        // The damage worked out while the weapon was held must not remain once the hand is empty.
        if (WeaponMeleeAnimate* weaponAnimate = slot_.wepMelee.get()) {
            weaponAnimate->calculatedDamage = 0;
        }
        OnScreenButtons::showAttack(scene, false);
        slot_.log().info("HAVE a Weapon part");
    } else {
        releaseWorn(*eq, kWeapon);
        // The models are hidden while the table still names the old weapon. After wear below, the
        // same call would look up the new one and leave the old model showing.
        hideModelsOf(*eq, kWeapon);
        eq->weaponDamage = 0;
        slot_.markWorn();
        eq->wear(kWeapon, item.node(), &slot_);
        EquipmentManager::showModels(item, true);
        playSound(&WeightedInventory::equipWeaponSFX);
        slot_.log().info("SWAP TRY!");
        OnScreenButtons::showAttack(scene, true);
    }
}

// The shield and the torch share the off hand: while a torch is held a shield cannot be worn.
void ItemUse::useShield(Item& item) {
    EquipmentManager* eq = slot_.equipManager.get();
    constexpr GearKind kShield = GearKind::Shield;
    if (!eq || eq->isWorn(GearKind::Torch)) {
        return;
    }
    if (!eq->isWorn(kShield)) {
        slot_.markWorn();
        eq->wear(kShield, item.node(), &slot_);
        EquipmentManager::showModels(item, true);
        playSound(&WeightedInventory::equipArmorSFX);
        OnScreenButtons::showBlock(slot_.scene(), true);
    } else if (eq->wornNode(kShield) == &item.node()) {
        slot_.markNotWorn();
        eq->takeOff(kShield);
        playSound(&WeightedInventory::equipArmorSFX);
        eq->lowerShield(&item);
    } else {
        releaseWorn(*eq, kShield);
        hideModelsOf(*eq, kShield);
        slot_.markWorn();
        eq->wear(kShield, item.node(), &slot_);
        EquipmentManager::showModels(item, true);
        OnScreenButtons::showBlock(slot_.scene(), true);
        playSound(&WeightedInventory::equipArmorSFX);
    }
}

// Helmets, chest pieces, necklaces and arrows: worn, taken off or swapped; no models switch.
void ItemUse::useArmour(Item& item) {
    EquipmentManager* eq = slot_.equipManager.get();
    // gearKindOf gives an empty result for a type with no worn place, so the kind is checked
    // before it is read.
    const std::optional<GearKind> worn = gearKindOf(item.type);
    if (!eq || !worn) {
        return;
    }
    const GearKind kind = *worn;
    if (!eq->isWorn(kind)) {
        slot_.markWorn();
        eq->wear(kind, item.node(), &slot_);
    } else if (eq->wornNode(kind) == &item.node()) {
        slot_.markNotWorn();
        eq->takeOff(kind);
    } else {
        releaseWorn(*eq, kind);
        slot_.markWorn();
        eq->wear(kind, item.node(), &slot_);
    }
    playSound(item.type == ItemType::Missile ? &WeightedInventory::equipWeaponSFX
                                             : &WeightedInventory::equipArmorSFX);
}

// A key gives the first colour its name holds and is gone with it: a used-up key opens nothing
// more.
void ItemUse::useKey(Item& item) {
    // Without "Key" in its name, or without one of the colours below, the item is neither spent
    // nor does it set a flag.
    if (!contains(item.itemName, "Key")) {
        return;
    }
    // Each row ties a colour word to its HUD icon, the flag to set on Interact and the line to
    // log. Rows are tried in order, so a name with both "Red" and "Blue" counts as red.
    struct Colour {
        const char* word;
        HudPart icon;
        bool Interact::*flag;
        const char* line;
    };
    static constexpr Colour kColours[] = {
        {"Red", HudPart::RedKey, &Interact::KeyRed, "RED Key!"},
        {"Yellow", HudPart::YellowKey, &Interact::KeyYellow, "YELLOW Key!"},
        {"Blue", HudPart::BlueKey, &Interact::KeyBlue, "BLUE Key!"},
    };
    for (const Colour& colour : kColours) {
        if (!contains(item.itemName, colour.word)) {
            continue;
        }
        if (engine::Node* icon = hud(colour.icon)) {
            icon->setActive(true);
        }
        // This destroys the item's node, so the steps after it use the table row and the slot, not
        // the item.
        useUp(item);
        if (Interact* keys = slot_.interact.get()) {
            keys->*colour.flag = true;
        }
        slot_.log().info(colour.line);
        return;
    }
}

// The effect is picked by a pair of words: "Regenerate" or "Permanent" together with "Health" or
// "Stamina". The order of the tests decides mixed names, with Regenerate ahead of Permanent and
// Health ahead of Stamina. If no pair matches, or the player components it needs are absent, it
// returns false before any stat changes and the unit is kept. A stack that only lost one unit also
// returns false, so false does not mean that nothing happened.
bool ItemUse::usePotionOrFood(Item& item) {
    if (item.type == ItemType::Potion) {
        playSound(&WeightedInventory::drinkPotionSFX);
    }
    const std::string& name = item.itemName;
    const bool regenerate = contains(name, "Regenerate");
    const bool permanent = contains(name, "Permanent");
    const bool health = contains(name, "Health");
    const bool stamina = contains(name, "Stamina");
    const int power = item.powerScore;
    PlayerStats* stats = slot_.playerStats.get();
    PlayerSkillsAndAttributes* skills = slot_.skillsAttributes.get();

    if (regenerate && health) {
        if (!stats) {
            return false;
        }
        // One unit's weight comes off the carried total here because spendUnit changes only the
        // count.
        stats->currentWeightF -= item.itemWeight;
        // The power is a percentage of maxHealth, worked out in float and cut to a whole number:
        // maxHealth 150 and power 25 give 1.5 * 25 = 37.5, so 37 points.
        const int heal = static_cast<int>(static_cast<float>(stats->maxHealth) / 100.0f *
                                          static_cast<float>(power));
        stats->currentHealth += heal;
        slot_.log().info("+ " + std::to_string(heal) + " HP");
        // Powers of 10, 25 and 100 have extra steps and an indicator; any other value still heals
        // and spends the unit, without showing one.
        if (power == 25) {
            // A count of undrunk potions never goes below none (one taken before the carried
            // ones were handed over was never counted).
            stats->regularPotionsTemp = std::max(stats->regularPotionsTemp - 1, 0);
            showIndicator(HudPart::HealthIndicator, "+" + std::to_string(power) + "%", 2);
        } else if (power == 10) {
            showIndicator(HudPart::HealthIndicator, "+" + std::to_string(power) + "%", 2);
        } else if (power == 100) {
            // A potion of power 100 also takes 1 from the setting named by saveCoinsAs. With no
            // name set, the heal still counts and a warning is logged instead.
            const std::string& coins = slot_.saveCoinsAs;
            if (coins.empty()) {
                slot_.log().warning("Slot " + slot_.node().path() +
                                    " has no saveCoinsAs key; no coin spent");
            } else {
                slot_.settings().setFloat(coins, slot_.settings().getFloat(coins) - 1);
            }
            showIndicator(HudPart::HealthIndicator, "+100%", 2);
        }
    } else if (regenerate && stamina) {
        if (!stats || !skills) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        // The regenerating stamina potion raises the melee modifier, and the permanent one below
        // raises the block modifier, by the full power.
        skills->meleeMOD += power;
        showIndicator(HudPart::AttackIndicator, "+" + std::to_string(power), 0);
    } else if (regenerate) {
        return false;
    } else if (permanent && health) {
        if (!stats) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        // Only the maximum rises: 80 of 100 health with power 20 becomes 80 of 120.
        stats->maxHealth += power;
        showIndicator(HudPart::HealthIndicator, "+Max " + std::to_string(power), 2);
    } else if (permanent && stamina) {
        if (!stats || !skills) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        skills->blockMOD += power;
        showIndicator(HudPart::ArmorIndicator, "+" + std::to_string(power), 1);
    } else {
        return false;
    }
    // Reached only after an effect was applied. The call may destroy the item, and the name
    // reference taken above is not valid after that.
    return spendUnit(item);
}

void ItemUse::useTorch(Item& item) {
    EquipmentManager* eq = slot_.equipManager.get();
    if (!eq) {
        return;
    }
    constexpr GearKind kTorch = GearKind::Torch;
    constexpr GearKind kShield = GearKind::Shield;
    // Both flags are read before anything changes, so the branches judge the off hand as it was.
    // If both kinds were worn, no branch would match and nothing would change.
    const bool torch = eq->isWorn(kTorch);
    const bool shield = eq->isWorn(kShield);
    if (!torch && !shield) {
        slot_.markWorn();
        eq->wear(kTorch, item.node(), &slot_);
        playSound(&WeightedInventory::equipTorchSFX);
        // The model shows with the equipment's next frame, and only while a weapon is held.
        eq->torchDrawn = true;
    } else if (torch && !shield) {
        if (eq->wornNode(kTorch) == &item.node()) {
            EquipmentManager::showModels(item, false);
            slot_.markNotWorn();
            eq->takeOff(kTorch);
            eq->torchDrawn = false;
            playSound(&WeightedInventory::equipTorchSFX);
        } else {
            // The old torch's models are reached through its slot's itemsGo, so they are switched
            // off before wear puts the new slot in the table.
            Slot* wornSlot = eq->wornSlot(kTorch);
            if (engine::Node* wornModels = wornSlot ? wornSlot->itemsGo.get() : nullptr) {
                wornModels->setActive(false);
            }
            releaseWorn(*eq, kTorch);
            slot_.markWorn();
            eq->wear(kTorch, item.node(), &slot_);
            EquipmentManager::showModels(item, true);
            playSound(&WeightedInventory::equipTorchSFX);
            eq->torchDrawn = true;
        }
    } else if (shield && !torch) {
        // A torch pushes out a worn shield, whereas useShield refuses while a torch is worn. The
        // shield needs its own takeOff, because the wear below is for the torch kind and not for
        // the shield entry.
        releaseWorn(*eq, kShield);
        hideModelsOf(*eq, kShield);
        eq->takeOff(kShield);
        slot_.markWorn();
        eq->wear(kTorch, item.node(), &slot_);
        EquipmentManager::showModels(item, true);
        eq->torchDrawn = true;
        playSound(&WeightedInventory::equipTorchSFX);
    }
}

bool ItemUse::eatHealthFood(Item& item) {
    playSound(&WeightedInventory::eatFoodSFX);
    if (PlayerStats* stats = slot_.playerStats.get()) {
        stats->currentWeightF -= item.itemWeight;
        if (contains(item.itemName, "Permanent")) {
            stats->currentHealth += item.powerScore;
        }
    }
    // Unlike usePotionOrFood, this spends the unit even when there are no player stats to change.
    return spendUnit(item);
}

// A count of 1 or less is the last unit: a stack sized from a fractional coin balance can hold
// 0, and it is spent like a single unit rather than never.
bool ItemUse::spendUnit(Item& item) {
    // A stack of 3 becomes 2 and the bag is rebuilt so its rows match; the item's node lives on.
    // Counts of 1 and 0 go on to useUp.
    if (item.currentStackSize > 1) {
        item.currentStackSize -= 1;
        if (WeightedInventory* bag = slot_.inventory.get()) {
            bag->rebuild();
        }
        return false;
    }
    useUp(item);
    return true;
}

// The node leaves the bag before the rebuild and before it is destroyed, so no row is made for an
// item about to go. std::remove shifts the kept entries forward and erase cuts off the rest.
// Callers must not touch the item after this.
void ItemUse::useUp(Item& item) {
    if (WeightedInventory* bag = slot_.inventory.get()) {
        auto& items = bag->items;
        items.erase(std::remove(items.begin(), items.end(), &item.node()), items.end());
        bag->rebuild();
    }
    item.node().destroy();
}

// which: 0 attack, 1 armour, 2 health.
engine::Node* ItemUse::hud(HudPart part) const {
    Level* level = slot_.level_.get();
    return level ? level->hud(part) : nullptr;
}

void ItemUse::showIndicator(HudPart indicator, const std::string& text, int which) {
    engine::Node* attributes = hud(HudPart::Attributes);
    UIAttributesDisplay* display =
        attributes ? attributes->getComponent<UIAttributesDisplay>() : nullptr;
    // Falls back to a search of the scene when the Attributes part is absent or carries no
    // display.
    if (!display) {
        display = slot_.scene().findComponent<UIAttributesDisplay>();
    }
    if (display) {
        setText(which == 0   ? display->meleeMOD
                : which == 1 ? display->blockMOD
                             : display->healthMOD,
                text);
    }
    // The indicator node is switched on only if the Attributes part exists; a display found by the
    // search still gets its text and its flag.
    if (engine::Node* shown = attributes ? hud(indicator) : nullptr) {
        shown->setActive(true);
    }
    if (display) {
        (which == 0   ? display->attackShow
         : which == 1 ? display->armorShow
                      : display->healthShow) = true;
    }
}

// Takes one unit's weight and power at once and sets the stack to 7, whatever it held before. The
// power is added here as plain points, not as a percentage: power 25 gives 25 health. An item
// without "Health" in its name is left as it is.
void ItemUse::refillPotionStack(Item& item) {
    if (!contains(item.itemName, "Health")) {
        return;
    }
    if (PlayerStats* stats = slot_.playerStats.get()) {
        stats->currentWeightF -= item.itemWeight;
        stats->currentHealth += item.powerScore;
    }
    item.currentStackSize = 7;
    if (WeightedInventory* bag = slot_.inventory.get()) {
        bag->rebuild();
    }
}

void ItemUse::forgetWorn(const Item& item) {
    EquipmentManager* eq = slot_.equipManager.get();
    if (!eq) {
        return;
    }
    switch (item.type) {
    case ItemType::Weapon:
    case ItemType::Shield:
    case ItemType::Necklace:
    case ItemType::Torch:
        // The result of gearKindOf is read without a check, so a type may be added to these cases
        // only if it has a gear kind.
        eq->takeOff(*gearKindOf(item.type));
        break;
    default:
        break;
    }
}

} // namespace game
