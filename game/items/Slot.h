#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Schema.h"

#include <string>

namespace engine {
class Animator;
class Image;
class Input;
class Text;
} // namespace engine

namespace game {

class EquipmentManager;
class Interact;
class Item;
class Level;
class PlayerSkillsAndAttributes;
class PlayerStats;
class UIManager;
class WeaponMeleeAnimate;
class WeightedInventory;

// The widget of one inventory entry, built by WeightedInventory for each rebuild of the row. It
// shows the entry and routes the player's clicks on it: "Use" hands the item to the item-use
// rules (ItemUse), "Back/Close" drops it. Food and keys are used on their own, every frame their
// slot is active.
class Slot final : public engine::Component {
public:
    engine::Sprite slotNormal;
    engine::Sprite slotEquiped;
    // The stored-settings key of the coin balance, which is also the stock of large potions:
    // it must be "Coins".
    std::string saveCoinsAs;
    engine::Ref<engine::Image> slotIcon;
    engine::Ref<engine::Text> stackText;
    engine::Ref<engine::Text> nameText;

private:
    int healthInt = 0;

public:
    engine::Ref<engine::Text> healthText;
    engine::Ref<engine::Text> powerText;
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Text> weightText;
    bool wearingThisItem = false;
    // Hidden when this slot's torch is replaced by another torch.
    engine::Ref<engine::Node> itemsGo;

private:
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<PlayerSkillsAndAttributes> skillsAttributes;
    engine::Ref<WeaponMeleeAnimate> wepMelee;
    engine::Ref<UIManager> uiManager;
    engine::Ref<Interact> interact;
    engine::Ref<PlayerStats> playerStats;
    // The level's key icons and attribute indicators are shown by the item-use rules.
    engine::Ref<Level> level_;
    const engine::Input* input_ = nullptr; // none: clicks do nothing

public:
    engine::Ref<Item> itemInSlot;
    engine::Ref<WeightedInventory> inventory;
    engine::Ref<engine::Animator> animShield;

    // Uses the slot's item by its type and name.
    void UseItem();
    // Refreshes the health and power texts with the player's skills.
    void UpdateThisSlot();
    void SetPotionStack();
    void SlotAnimationReset();
    void ResetEquipmentManager();

    // Worn look: the flag, the base image, the item's own flag.
    void markWorn();
    void markNotWorn();

    void awake() override;
    void update() override;
    void onPointerClick(const engine::PointerEvent& event) override;

    static void describe(engine::Schema<Slot>& s);

private:
    // The item-use rules reach the player's parts this slot found when it woke.
    friend class ItemUse;
};

} // namespace game
