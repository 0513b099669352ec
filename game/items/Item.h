#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/graphics/Sprite.h"
#include "engine/reflect/Schema.h"
#include "game/core/GamePaths.h"
#include "game/items/ArmorType.h"
#include "game/items/ItemType.h"
#include "game/quests/QuestEnums.h"

#include <string>

namespace game {

class ItemQuestUse;

// The record of one carriable thing: what it is, how strong, heavy and valuable, how many units
// its stack holds, and which models on the player's body show it while it is worn. The item's
// name is also part of the rules: stacking compares names, and using an item looks for words
// in it ("Regenerate", "Health", "Key", "Red", ...).
class Item final : public engine::Component {
public:
    // Kept unique among the items in play: a clash is repaired when the item sets up. The
    // scene files every item under its number, so the repair meets only the items holding it.
    int itemId() const { return itemId_; }
    void setItemId(int id);

    engine::Ref<engine::Node> owner;
    bool questItem = false;
    std::string questId;
    QuestPhase questPhase = QuestPhase::Phase0;
    engine::Ref<ItemQuestUse> effectScript;
    std::string itemName;
    engine::Sprite itemIcon;
    // The model node's name under the player's holders; "/" for an item without a model. A name
    // holding "Bow" marks a bow.
    std::string itemGOName = "/";
    bool isBow() const { return itemGOName.find(paths::kBowWord) != std::string::npos; }
    // First- and third-person holders of weapon models, found at set-up (a bow keeps the
    // third-person holder its content gives).
    engine::Ref<engine::Node> weaponsGO;
    engine::Ref<engine::Node> weaponsGO3;

private:
    engine::Ref<engine::Node> shieldsGO;
    engine::Ref<engine::Node> shieldsGO3;

public:
    ItemType type = ItemType::Weapon;
    // Base damage, protection points, arrow damage, or the size of a potion's or food's effect.
    int powerScore = 0;
    float health = 0;
    // Shown in the slot; for a melee weapon also the stamina a swing costs.
    int vendorPrice = 0;
    // Defaults to the vendor price plus a fifth.
    int merchantPrice = 0;
    // Weight of one unit; a tenth of a melee weapon's weight is its attack-speed factor.
    float itemWeight = 0;
    ArmorType armorType = ArmorType::None;
    // The first- and third-person models shown while the item is worn.
    engine::Ref<engine::Node> itemGO;
    engine::Ref<engine::Node> itemGO3;
    // Most units one stack takes by merging; 1 or less never merges.
    int maxStackSize = 0;
    int currentStackSize = 0;
    bool stolen = false;
    bool equiped = false;

    void awake() override;
    void update() override;

    static void describe(engine::Schema<Item>& s);

private:
    int itemId_ = 0;

    void repairIdentifier();
    void findHolders();
    void findModels();
};

} // namespace game
