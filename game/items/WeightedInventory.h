#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/items/InventoryTabActive.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class AudioSource;
class Text;
class UiSystem;
} // namespace engine

namespace game {

class EquipmentManager;
class Item;
class PlayerStats;
class Slot;
class WeaponRangedAnimate;

// The player's bag, on the inventory screen of "_UICanvasGame". It keeps the carried item nodes
// (hidden under the GameManager's "InventoryHolder"), keeps the carried weight in step with
// what goes in and out, merges stacks, drops items back into the world and rebuilds the slot
// row: one Slot per entry, 68 units apart. Every change of the contents throws the row away
// and builds it again, so nothing may keep a slot widget across a change.
//
// The row sits in a scroll view, as more entries than the panel shows can be carried. The slot
// the player works (the one acted on, or the selected one) is kept in view across a rebuild:
// the new slot of its entry, or the one that took its place when the entry left the bag, is
// brought into view and, when the selection was in the row, selected again.
class WeightedInventory final : public engine::Component {
public:
    std::vector<engine::AudioClip> removeItemSFX;
    std::vector<engine::AudioClip> equipWeaponSFX;
    std::vector<engine::AudioClip> equipArmorSFX;
    std::vector<engine::AudioClip> equipTorchSFX;
    std::vector<engine::AudioClip> drinkPotionSFX;
    std::vector<engine::AudioClip> eatFoodSFX;
    std::vector<engine::AudioClip> readBookSFX;
    engine::Ref<engine::AudioSource> uiAS;
    bool step = true;
    InventoryTabActive tabActive = InventoryTabActive::TabAll;
    engine::Ref<engine::Node> itemSlotTemplate;
    engine::Ref<engine::Node> playerHolder;
    engine::Ref<engine::Node> worldHolder;
    engine::Ref<engine::Node> itemDropPoint;
    std::vector<engine::Ref<engine::Node>> items;
    std::vector<engine::Ref<Slot>> itemSlots;
    // Entries added and not yet dropped; the row is built only while it is above 0.
    int itemsCount = 0;
    int itemsInstantiated = 0;
    engine::Ref<engine::Text> currentMaxWeight;
    engine::Ref<PlayerStats> playerStats;
    engine::Ref<EquipmentManager> equipManager;
    engine::Ref<WeaponRangedAnimate> wepRange;

    // Builds the slot row from `items`.
    void SetUpTheInventory();
    // Destroys the slot widgets of the current row.
    void ResetInventory();
    // Takes a world item into the bag, merging it into a stack of the same name and type.
    void AddItemToInventory(engine::Node* item);
    // Drops one unit of a carried entry at the drop point.
    void RemoveItemFromInventory(engine::Node* item);
    // One unit of a carried stack of several is used up where it is (an arrow shot): the stack
    // and the carried weight go down by one unit and the row is built again.
    void spendOne(Item& item);
    // Equips a carried item without a sound (the level's starting gear).
    void EquipItemFromInventory(Item& item);
    // One clip of the list, chosen at random, on uiAS; nothing without a source.
    void PlaySound(const std::vector<engine::AudioClip>& clips);
    void PlayEquipArmorSound();

    // ResetInventory() then SetUpTheInventory(), as after every change.
    void rebuild();
    // The slot the player acts on this frame: brought into view, and kept there by the rebuild
    // that follows.
    void keepInView(const Slot& slot);

    void awake() override;

    static void describe(engine::Schema<WeightedInventory>& s);

private:
    void forgetRegularPotion(const Item& dropped);
    void unequipDropped(engine::Node& dropped);
    void notePlaceInRow();
    void bringPlaceIntoView();

    // Where the player works in the row, noted as the row goes: the entry and its place, and
    // whether the selection was there. An acted-on slot counts for its own frame only.
    struct PlaceInRow {
        engine::Ref<engine::Node> entry;
        std::size_t index = 0;
        bool noted = false;
        bool selected = false;
        std::int64_t frame = -1;
    };
    PlaceInRow place_;
    engine::UiSystem* ui_ = nullptr;
};

} // namespace game
