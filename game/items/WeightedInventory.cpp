/*
 * Holds the carried items and mirrors them in a row of slot widgets. Adding, dropping or spending
 * changes items, itemsCount and the carried weight first and then calls rebuild(), which destroys
 * the widgets and creates new ones from items. The equipment manager is the authority on what is
 * worn, so the build asks it which entries to mark. place_ carries the player's position in the
 * row across a rebuild: ResetInventory() notes it before the widgets go, and SetUpTheInventory()
 * uses it once the new ones stand.
 */
#include "game/items/WeightedInventory.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/WeaponRangedAnimate.h"
#include "game/core/GamePaths.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

namespace game {

namespace {

constexpr float kSlotSpacing = 68;

// A float as the slot's weight text shows it: the shortest decimal that reads back as the same
// value ("2.5", "1", "0.1").
std::string decimalText(float value) {
    // to_chars writes no terminating null, so the string's end comes from result.ptr. 32
    // characters are more than the shortest form of a float needs.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

// A dropped item falls to the ground again.
void fall(engine::Node& dropped) {
    if (auto* body = dropped.getComponent<engine::RigidBody>()) {
        body->useGravity = true;
    }
}

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

} // namespace

// The level's inventory holder replaces whatever playerHolder was set to. wepRange and
// itemDropPoint are not looked up here and must be set from outside.
void WeightedInventory::awake() {
    ui_ = engine().service<engine::UiSystem>();
    if (Level* level = Level::of(*this)) {
        if (engine::Node* player = level->player()) {
            playerStats = player->getComponent<PlayerStats>();
            equipManager = player->getComponentInChildren<EquipmentManager>(true);
        }
        playerHolder = level->inventoryHolder();
    }
    SetUpTheInventory();
}

// The order matters. The reset reads the selection from the old widgets before destroying them,
// and zeroes itemsInstantiated, which must be below itemsCount for the build to run.
void WeightedInventory::rebuild() {
    ResetInventory();
    SetUpTheInventory();
}

void WeightedInventory::keepInView(const Slot& slot) {
    // The slot must belong to the current row and hold an item; otherwise an earlier note stays as
    // it was.
    const auto at = std::find(itemSlots.begin(), itemSlots.end(), &slot);
    const Item* item = slot.itemInSlot.get();
    if (at == itemSlots.end() || !item) {
        return;
    }
    place_.entry = &item->node();
    // The index is the fallback for when the entry leaves the bag and can't be found again.
    place_.index = static_cast<std::size_t>(at - itemSlots.begin());
    place_.noted = true;
    place_.frame = time().frameCount();
    // Not every use changes the contents (a weapon goes on in its slot): it shows whole now.
    if (engine::ScrollRect* view = engine::ScrollRect::around(slot.node())) {
        view->scrollIntoView(slot.node());
    }
}

void WeightedInventory::notePlaceInRow() {
    // A click in frame 100 that rebuilt nothing must not steer a rebuild in frame 140, so its note
    // is discarded and the selected slot is noted instead.
    if (place_.noted && place_.frame != time().frameCount()) {
        place_ = {}; // acted on in a frame that rebuilt nothing
    }
    const engine::Node* selected = ui_ ? ui_->selected() : nullptr;
    place_.selected = false;
    for (std::size_t i = 0; selected && i < itemSlots.size(); ++i) {
        const Slot* slot = itemSlots[i].get();
        if (!slot || &slot->node() != selected) {
            continue;
        }
        place_.selected = true;
        // A slot acted on this frame takes precedence over the selected one. The flag above is set
        // even so, and the selection then moves to the acted-on entry's new slot.
        if (!place_.noted) {
            const Item* item = slot->itemInSlot.get();
            place_.entry = item ? &item->node() : nullptr;
            place_.index = i;
            place_.noted = true;
            place_.frame = time().frameCount();
        }
    }
}

void WeightedInventory::bringPlaceIntoView() {
    // Taking the note out clears it on every path, so it serves one rebuild only, even when the
    // row turns out empty.
    const PlaceInRow place = std::exchange(place_, {});
    if (!place.noted || itemSlots.empty()) {
        return;
    }
    Slot* found = nullptr;
    for (const engine::Ref<Slot>& slot : itemSlots) {
        const Item* item = slot ? slot->itemInSlot.get() : nullptr;
        // Entries are compared by item node, because the old slot widgets no longer exist. An
        // entry that was destroyed or never noted matches nothing.
        if (item && place.entry == &item->node()) {
            found = slot.get();
        }
    }
    if (!found) {
        // The entry is gone, so the slot now at its index is used, clamped to the row. Dropping
        // index 1 of 5 picks the former index 2; dropping index 4 leaves four slots, and min(4, 3)
        // picks the new last one.
        found = itemSlots[std::min(place.index, itemSlots.size() - 1)].get();
    }
    if (!found) {
        return;
    }
    if (place.selected && ui_) {
        ui_->setSelected(&found->node());
    }
    if (engine::ScrollRect* view = engine::ScrollRect::around(found->node())) {
        view->scrollIntoView(found->node());
    }
}

void WeightedInventory::ResetInventory() {
    // This must run before the widgets are destroyed and itemSlots is cleared, as it compares the
    // selected node with them.
    notePlaceInRow();
    for (const engine::Ref<Slot>& slot : itemSlots) {
        if (Slot* widget = slot.get()) {
            widget->node().destroy();
        }
    }
    itemSlots.clear();
    itemsInstantiated = 0;
}

void WeightedInventory::SetUpTheInventory() {
    itemSlots.clear();
    // Without the row the bag shows nothing.
    engine::Node* row = node().findChild(paths::kSlotRow);
    const engine::Node* slotTemplate = itemSlotTemplate.get();
    // With an empty bag, a missing template or a missing row no widget is made, but the tab is
    // still reset and the noted place still used up.
    if (itemsCount > 0 && itemsInstantiated < itemsCount && slotTemplate && row) {
        EquipmentManager* equipment = equipManager.get();
        for (const engine::Ref<engine::Node>& entry : items) {
            const engine::Node* carried = entry.get();
            Item* item = carried ? carried->getComponent<Item>() : nullptr;
            // An entry whose node is gone or has no Item gets no widget. It stays in items and
            // leaves no gap, since positions count widgets and not entries.
            if (!item) {
                continue;
            }
            engine::Node& widget = scene().instantiate(*slotTemplate, row);
            auto* slot = widget.getComponent<Slot>();
            if (!slot) {
                log().warning("The inventory's slot template " + slotTemplate->name() +
                              " has no Slot");
                // The first failure ends the whole build, since each further copy would come from
                // the same template.
                widget.destroy();
                return;
            }
            // A single unit shows no count, so the text is blanked and the template's own text
            // doesn't show through.
            setText(slot->stackText,
                    item->currentStackSize > 1 ? std::to_string(item->currentStackSize) : "");
            if (engine::Image* icon = slot->slotIcon.get()) {
                icon->setEnabled(true);
                icon->sprite = item->itemIcon;
            }
            setText(slot->nameText, item->itemName);
            setText(slot->healthText, std::to_string(static_cast<int>(item->health)));
            // A potion's power text stays as the template has it.
            if (item->type != ItemType::Potion) {
                setText(slot->powerText, std::to_string(item->powerScore));
            }
            setText(slot->valueText, std::to_string(item->vendorPrice));
            setText(slot->weightText, decimalText(item->itemWeight));

            // The worn entry's slot is marked, and the equipment learns its new widget.
            if (const auto kind = equipment ? equipment->kindWearing(*carried) : std::nullopt) {
                slot->wearingThisItem = true;
                if (auto* image = widget.getComponent<engine::Image>()) {
                    image->sprite = slot->slotEquiped;
                }
                equipment->showIn(*kind, *slot);
            }

            slot->inventory = this;
            // Slots are appended from left to right, so an index in itemSlots is also the place in
            // the row, as the noted place relies on.
            itemSlots.emplace_back(slot);
            slot->itemInSlot = item;
            // The number of widgets built so far gives the column: the first stands at 0, the
            // third at 2 * 68 = 136.
            widget.setLocalPosition({static_cast<float>(itemsInstantiated) * kSlotSpacing, 0, 0});
            widget.setLocalScale(engine::vec3(1));
            ++itemsInstantiated;
        }
    }
    tabActive = InventoryTabActive::TabAll;
    // This comes last because it searches itemSlots and scrolls to a widget that must already be
    // in position.
    bringPlaceIntoView();
}

// A null node or one without an Item is logged and changes nothing. Otherwise the bag takes over
// the node: it is either destroyed after a merge or kept, hidden, as a new entry.
void WeightedInventory::AddItemToInventory(engine::Node* itemNode) {
    Item* item = itemNode ? itemNode->getComponent<Item>() : nullptr;
    if (!item) {
        log().warning("AddItemToInventory: " + (itemNode ? itemNode->path() : std::string("none")) +
                      " is not an item");
        return;
    }
    Item* stack = nullptr;
    for (const engine::Ref<engine::Node>& entry : std::vector(items)) {
        const engine::Node* entryNode = entry.get();
        Item* carried = entryNode ? entryNode->getComponent<Item>() : nullptr;
        // Full stacks and items with a maximum of 1 don't take part. The loop runs on after a
        // match, so the last fitting stack wins: with 10/10, 3/10 and 6/10 carried, the 6/10 one
        // grows.
        if (carried && carried->itemName == item->itemName && carried->type == item->type &&
            carried->maxStackSize > 1 && carried->currentStackSize < carried->maxStackSize) {
            stack = carried;
        }
    }

    PlayerStats* stats = playerStats.get();
    if (stats && contains(item->itemName, "Health 50") && stats->potionTransferCompleted) {
        stats->regularPotionsTemp += 1;
        log().info("Regular potion collection recorded to variable");
    }

    // The whole picked-up stack counts: 3 units of 0.5 add 1.5. It is worked out before a merge
    // destroys the item's node.
    const float weight = item->itemWeight * static_cast<float>(item->currentStackSize);
    if (stack) {
        // Merging may go past the stack's maximum: what is picked up is never refused.
        stack->currentStackSize += item->currentStackSize;
        if (stats) {
            stats->currentWeightF += weight;
        }
        // The units now live in the carried stack. No entry was added, so itemsCount stays as it
        // is.
        itemNode->destroy();
    } else {
        items.emplace_back(itemNode);
        // Without a holder the node keeps its parent and position, but is hidden and counted all
        // the same.
        if (engine::Node* holder = playerHolder.get()) {
            itemNode->setParent(holder);
            itemNode->setPosition(holder->position());
        }
        if (stats) {
            stats->currentWeightF += weight;
        }
        itemNode->setActive(false);
        // The count must rise before the rebuild. For the first item it goes from 0 to 1, and at 0
        // no row would be built.
        ++itemsCount;
    }
    rebuild();
}

// Drops one unit per call. A stack of 3 puts a copy of size 1 into the world and keeps 2; a single
// unit leaves the bag as the carried node itself.
void WeightedInventory::RemoveItemFromInventory(engine::Node* itemNode) {
    Item* item = itemNode ? itemNode->getComponent<Item>() : nullptr;
    if (!item) {
        return;
    }
    PlaySound(removeItemSFX);

    const engine::Node* holder = item->weaponsGO.get();
    if (item->type == ItemType::Weapon && holder) {
        engine::Node* model = holder->findChild(item->itemGOName);
        // The model under weaponsGO decides: only when it is showing is it hidden, together with
        // the one of the same name under weaponsGO3.
        if (model && model->activeSelf()) {
            model->setActive(false);
            const engine::Node* holder3 = item->weaponsGO3.get();
            if (engine::Node* model3 = holder3 ? holder3->findChild(item->itemGOName) : nullptr) {
                model3->setActive(false);
            }
        }
    }

    const engine::Node* dropPoint = itemDropPoint.get();
    // Without a drop point the item comes out at its own current position.
    const engine::vec3 dropAt = dropPoint ? dropPoint->position() : itemNode->position();
    PlayerStats* stats = playerStats.get();
    if (item->currentStackSize > 1) {
        engine::Node& copy = scene().instantiate(*itemNode, dropAt, itemNode->rotation());
        copy.setName(itemNode->name());
        // The copy is taken from a carried node, which is kept inactive, so it has to be switched
        // on. Its count is then cut to 1, as it starts with that of the whole stack.
        copy.setActive(true);
        fall(copy);
        if (auto* dropped = copy.getComponent<Item>()) {
            dropped->currentStackSize = 1;
        }
        if (stats) {
            stats->currentWeightF -= item->itemWeight;
        }
        item->currentStackSize -= 1;
        forgetRegularPotion(*item);
    } else {
        const auto entry = std::find(items.begin(), items.end(), itemNode);
        // A node that is not an entry is not moved and changes neither weight nor count, though
        // the sound has played and the row is still rebuilt.
        if (entry != items.end()) {
            items.erase(entry);
            // The node leaves the holder and is placed before it is activated, so it first appears
            // at the drop point.
            itemNode->setParent(nullptr);
            itemNode->setPosition(dropAt);
            if (stats) {
                stats->currentWeightF -= item->itemWeight;
            }
            itemNode->setActive(true);
            fall(*itemNode);
            --itemsCount;
            forgetRegularPotion(*item);
            // Reached only when the last unit goes. A worn stack that loses one of several units
            // stays worn.
            unequipDropped(*itemNode);
        }
    }
    rebuild();
}

void WeightedInventory::spendOne(Item& item) {
    // The last unit is not spent here: at size 1 or less the call leaves stack, weight and row
    // untouched.
    if (item.currentStackSize <= 1) {
        return;
    }
    item.currentStackSize -= 1;
    if (PlayerStats* stats = playerStats.get()) {
        stats->currentWeightF -= item.itemWeight;
    }
    rebuild();
}

// A regular potion that leaves the bag no longer goes into the next level. Only those counted
// on pickup (after the carried-in ones were handed over) are taken off again.
void WeightedInventory::forgetRegularPotion(const Item& dropped) {
    PlayerStats* stats = playerStats.get();
    // The check against 0 keeps the count from going negative when a carried-in potion is dropped
    // and none was counted on pickup.
    if (stats && contains(dropped.itemName, "Health 50") && stats->potionTransferCompleted &&
        stats->regularPotionsTemp > 0) {
        stats->regularPotionsTemp -= 1;
    }
}

// The kind whose worn item is the dropped node lets it go. A shield also comes off the arm, as
// taking it off in its slot does, so that no shield stays shown and the block button does not
// stay up. A torch is let go of only from its slot: dropped, it stays the one held.
void WeightedInventory::unequipDropped(engine::Node& dropped) {
    EquipmentManager* equipment = equipManager.get();
    const auto kind = equipment ? equipment->kindWearing(dropped) : std::nullopt;
    // An item that is not worn has no kind here, so dropping it leaves the equipment alone.
    if (!kind || *kind == GearKind::Torch) {
        return;
    }
    equipment->takeOff(*kind);
    if (*kind == GearKind::Shield) {
        equipment->lowerShield(dropped.getComponent<Item>());
    }
}

// The starting gear goes on without the worn look of a slot; the rebuilt row marks it. Torches
// are not part of it.
void WeightedInventory::EquipItemFromInventory(Item& item) {
    EquipmentManager* equipment = equipManager.get();
    const std::optional<GearKind> kind = gearKindOf(item.type);
    if (equipment && kind && *kind != GearKind::Torch) {
        // This has to precede rebuild(), since the new row marks whichever entries the equipment
        // reports as worn. An item of a type without a gear kind skips this block but is still
        // flagged as equiped below.
        equipment->wear(*kind, item.node());
        if (*kind == GearKind::Weapon || *kind == GearKind::Shield) {
            EquipmentManager::showModels(item, true);
        }
        if (WeaponRangedAnimate* bow = wepRange.get();
            *kind == GearKind::Missile && bow && equipment->wornNode(GearKind::Weapon)) {
            bow->FindTheArrowInUse();
        }
    }
    rebuild();
    item.equiped = true;
}

void WeightedInventory::PlaySound(const std::vector<engine::AudioClip>& clips) {
    engine::AudioSource* source = uiAS.get();
    // An empty list has no index to draw, so it returns first. The sounds share one source, and
    // each pick replaces the clip set before it.
    if (!source || clips.empty()) {
        return;
    }
    const int pick = random().range(0, static_cast<int>(clips.size()));
    source->clip = clips[static_cast<std::size_t>(pick)];
    source->play();
}

void WeightedInventory::PlayEquipArmorSound() {
    PlaySound(equipArmorSFX);
}

void WeightedInventory::describe(engine::Schema<WeightedInventory>& s) {
    // The contents and their two counters are marked runtime(), as this class maintains them
    // itself while playing. The required child is the same row path that SetUpTheInventory()
    // searches for.
    s.field<&WeightedInventory::removeItemSFX>()
        .field<&WeightedInventory::equipWeaponSFX>()
        .field<&WeightedInventory::equipArmorSFX>()
        .field<&WeightedInventory::equipTorchSFX>()
        .field<&WeightedInventory::drinkPotionSFX>()
        .field<&WeightedInventory::eatFoodSFX>()
        .field<&WeightedInventory::readBookSFX>()
        .field<&WeightedInventory::uiAS>()
        .field<&WeightedInventory::step>()
        .field<&WeightedInventory::tabActive>()
        .field<&WeightedInventory::itemSlotTemplate>()
        .field<&WeightedInventory::playerHolder>()
        .field<&WeightedInventory::worldHolder>()
        .field<&WeightedInventory::itemDropPoint>()
        .field<&WeightedInventory::items>()
        .runtime()
        .field<&WeightedInventory::itemSlots>()
        .runtime()
        .field<&WeightedInventory::itemsCount>()
        .runtime()
        .field<&WeightedInventory::itemsInstantiated>()
        .runtime()
        .field<&WeightedInventory::currentMaxWeight>()
        .field<&WeightedInventory::playerStats>()
        .field<&WeightedInventory::equipManager>()
        .field<&WeightedInventory::wepRange>()
        .op("SetUpTheInventory", &WeightedInventory::SetUpTheInventory)
        .op("ResetInventory", &WeightedInventory::ResetInventory)
        .op("AddItemToInventory", &WeightedInventory::AddItemToInventory)
        .op("RemoveItemFromInventory", &WeightedInventory::RemoveItemFromInventory)
        .op("PlayEquipArmorSound", &WeightedInventory::PlayEquipArmorSound)
        .needsChild(std::string(paths::kSlotRow))
        .needsNodeParameter(Level::slot(LevelRole::ShieldHolder).path, "equipeed",
                            engine::ParameterKind::Bool, engine::AnimatorPresence::Optional);
    Level::neededBy(s);
}

} // namespace game
