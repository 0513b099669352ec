/*
 * Runs one row of the inventory: awake collects the player's components, clicks become using or
 * dropping the item, and the row's numbers are worked out from the item and the player's skills.
 * The effect of a use is left to a short-lived ItemUse, which reads this slot's references and
 * calls back into markWorn and markNotWorn. A use can destroy the item and make the bag rebuild
 * its rows, so the item must not be relied on afterwards. Without a level or a player the
 * references stay empty, which is why they are tested before use.
 */
#include "game/items/Slot.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/Level.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/ItemUse.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

namespace {

// An empty reference is skipped, so a row lacking one of its texts can still fill in the others.
void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

} // namespace

// A row of slots is built on every change of the bag, so the set-up asks the level, which keeps
// the player and the canvas once found, rather than searching the whole scene by name.
void Slot::awake() {
    input_ = engine().service<engine::Input>();
    level_ = Level::of(*this);
    Level* level = level_.get();
    if (!level) {
        return;
    }
    if (engine::Node* player = level->player()) {
        equipManager = player->getComponentInChildren<EquipmentManager>(true);
        skillsAttributes = player->getComponent<PlayerSkillsAndAttributes>();
        wepMelee = player->getComponentInChildren<WeaponMeleeAnimate>(true);
        interact = player->getComponent<Interact>();
        playerStats = player->getComponent<PlayerStats>();
    }
    if (engine::Node* shields = level->role(LevelRole::ShieldHolder)) {
        animShield = shields->getComponent<engine::Animator>();
    }
    uiManager = level->uiManager();
}

void Slot::update() {
    const Item* item = itemInSlot.get();
    // Food and keys need no click: an update that finds one here uses it. If it is not used up,
    // the next update uses it again while this row still holds it.
    if (item && (item->type == ItemType::Food || item->type == ItemType::Key)) {
        UseItem();
    }
}

// "Use" or "Back/Close" going down in the click's frame (a key or a controller button pressed
// as the slot is clicked) decides, "Use" first. A mouse click completes frames after its button
// went down, so failing those the click's own mouse button counts as the one it is bound to.
void Slot::onPointerClick(const engine::PointerEvent& event) {
    const engine::Input* input = input_;
    if (!input) {
        return;
    }
    const engine::MouseButton mouse =
        event.button == engine::PointerEvent::Button::Right    ? engine::MouseButton::Right
        : event.button == engine::PointerEvent::Button::Middle ? engine::MouseButton::Middle
                                                               : engine::MouseButton::Left;
    const bool use = input->getButtonDown("Use");
    const bool drop = !use && input->getButtonDown("Back/Close");
    WeightedInventory* bag = inventory.get();
    // When "Back/Close" went down in this frame, the mouse binding for "Use" is not consulted, so
    // a click with the button bound to "Use" still drops the item.
    if (use || (!drop && input->isBoundTo("Use", mouse))) {
        if (bag) {
            // Done before UseItem, since the use may rebuild the bag's rows.
            bag->keepInView(*this);
        }
        UseItem();
    } else if (drop || input->isBoundTo("Back/Close", mouse)) {
        Item* item = itemInSlot.get();
        if (bag && item) {
            bag->keepInView(*this);
            bag->RemoveItemFromInventory(&item->node());
        }
    }
}

// Sets the worn state in the three places that must agree: this slot, its image and the item's
// flag. The equipment table is not touched; the caller updates it with wear.
void Slot::markWorn() {
    wearingThisItem = true;
    if (auto* image = getComponent<engine::Image>()) {
        image->sprite = slotEquiped;
    }
    if (Item* item = itemInSlot.get()) {
        item->equiped = true;
    }
}

void Slot::markNotWorn() {
    wearingThisItem = false;
    if (auto* image = getComponent<engine::Image>()) {
        image->sprite = slotNormal;
    }
    if (Item* item = itemInSlot.get()) {
        item->equiped = false;
    }
}

void Slot::UseItem() {
    Item* used = itemInSlot.get();
    if (!used) {
        return;
    }
    Item& item = *used;
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setBool("slot_use", true);
    }
    ItemUse(*this).use(item);
}

// Hides the models of a weapon or shield that is not the worn one, then writes health and power
// for gear whose skill is known. Other types return early and leave the texts as they were.
void Slot::UpdateThisSlot() {
    Item* shown = itemInSlot.get();
    const PlayerSkillsAndAttributes* skillsFound = skillsAttributes.get();
    if (!shown || !skillsFound) {
        return;
    }
    Item& item = *shown;
    const PlayerSkillsAndAttributes& skills = *skillsFound;
    const EquipmentManager* eq = equipManager.get();
    int skill = 0;
    switch (item.type) {
    case ItemType::Weapon:
        if (!eq || eq->wornNode(GearKind::Weapon) != &item.node()) {
            EquipmentManager::showModels(item, false);
        }
        skill = skills.melee;
        break;
    case ItemType::Shield:
        if (!eq || eq->wornNode(GearKind::Shield) != &item.node()) {
            EquipmentManager::showModels(item, false);
        }
        skill = skills.block;
        break;
    case ItemType::Helmet:
    case ItemType::Chest:
        // Any armour type other than LightArmor uses the heavy armour skill.
        skill = item.armorType == ArmorType::LightArmor ? skills.lightArmor : skills.heavyArmor;
        break;
    case ItemType::Missile:
        skill = skills.marksman;
        break;
    default:
        return;
    }
    // This is a whole-number division, so only full tens of skill count. Skill 47 gives 4; with
    // powerScore 30 (4.5) and health 80 (2.4) the sum is 10.9, shown as 10.
    const float s = static_cast<float>(skill / 10);
    const float power = static_cast<float>(item.powerScore) * 0.15f;
    // Arrows show no health and leave it out of the sum: skill 47 and powerScore 30 give 4 + 4.5 =
    // 8.5, shown as 8.
    if (item.type == ItemType::Missile) {
        setText(healthText, "");
        setText(powerText, std::to_string(static_cast<int>(s + power)));
        return;
    }
    healthInt = static_cast<int>(item.health);
    setText(healthText, std::to_string(healthInt));
    setText(powerText, std::to_string(static_cast<int>(s + power + item.health * 0.03f)));
}

void Slot::SetPotionStack() {
    if (Item* potion = itemInSlot.get()) {
        ItemUse(*this).refillPotionStack(*potion);
    }
}

void Slot::SlotAnimationReset() {
    // Ends what UseItem began: within this class, slot_use stays true until this operation is
    // called.
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setBool("slot_use", false);
    }
}

void Slot::ResetEquipmentManager() {
    if (const Item* item = itemInSlot.get()) {
        // Only the equipment table lets go of the item; wearingThisItem, the sprite and the item's
        // own flag keep their values.
        ItemUse(*this).forgetWorn(*item);
    }
}

void Slot::describe(engine::Schema<Slot>& s) {
    s.field<&Slot::slotNormal>()
        .field<&Slot::slotEquiped>()
        .field<&Slot::saveCoinsAs>()
        .field<&Slot::slotIcon>()
        .field<&Slot::stackText>()
        .field<&Slot::nameText>()
        .field<&Slot::healthText>()
        .field<&Slot::powerText>()
        .field<&Slot::valueText>()
        .field<&Slot::weightText>()
        .field<&Slot::wearingThisItem>()
        .runtime()
        .field<&Slot::itemsGo>()
        .field<&Slot::itemInSlot>()
        .runtime()
        .field<&Slot::inventory>()
        .runtime()
        .field<&Slot::animShield>()
        .op("UseItem", &Slot::UseItem)
        .op("UpdateThisSlot", &Slot::UpdateThisSlot)
        .op("SetPotionStack", &Slot::SetPotionStack)
        .op("SlotAnimationReset", &Slot::SlotAnimationReset)
        .op("ResetEquipmentManager", &Slot::ResetEquipmentManager)
        .needsChildParameter("", "slot_use", engine::ParameterKind::Bool,
                             engine::AnimatorPresence::Optional)
        .needsNodeParameter(Level::slot(LevelRole::ShieldHolder).path, "equipeed",
                            engine::ParameterKind::Bool, engine::AnimatorPresence::Optional);
    Level::neededBy(s);
}

} // namespace game
