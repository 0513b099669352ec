#pragma once

#include "engine/audio/AudioClip.h"
#include "game/items/GearKind.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace game {

enum class HudPart;

class EquipmentManager;
class Item;
class Slot;
class WeightedInventory;

// What using an inventory entry does, by the item's type and name: gear is worn, taken off or
// swapped in the worn-gear table, potions and food act on the player's statistics and are spent
// a unit at a time, keys give their colour. Made for one use from the slot the player used.
class ItemUse {
public:
    explicit ItemUse(Slot& slot) : slot_(slot) {}

    void use(Item& item);
    // A health potion refilled to seven, its first unit taken at once.
    void refillPotionStack(Item& item);
    // Weapons, shields, necklaces and torches let go of without any of the worn look.
    void forgetWorn(const Item& item);

private:
    void playSound(std::vector<engine::AudioClip> WeightedInventory::*clips);
    void useWeapon(Item& item);
    void useShield(Item& item);
    void useArmour(Item& item);
    void useKey(Item& item);
    // Potions and food by name; true when the item was used up.
    bool usePotionOrFood(Item& item);
    void useTorch(Item& item);
    bool eatHealthFood(Item& item);
    // One unit spent: the stack loses one, or the last unit is used up. True when used up.
    bool spendUnit(Item& item);
    void useUp(Item& item);
    void showIndicator(HudPart indicator, const std::string& text, int which);
    // A part of the HUD, from the level the slot found; nullptr without one.
    engine::Node* hud(HudPart part) const;
    // The worn item of a kind and its slot widget stop looking worn; the widget may already be
    // gone with an earlier row.
    void releaseWorn(EquipmentManager& equipment, GearKind kind);
    void hideModelsOf(EquipmentManager& equipment, GearKind kind);

    Slot& slot_;
};

} // namespace game
