#include "game/items/Slot.h"

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/WeaponMeleeAnimate.h"
#include "game/core/PlayerSkillsAndAttributes.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Interact.h"
#include "game/items/Item.h"
#include "game/items/OnScreenButtons.h"
#include "game/items/UIAttributesDisplay.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

namespace {

constexpr const char* kShieldHolder =
    "FPCameraGO/FPCamera/EquipmentGO/ShieldsGO"; // below the player

bool contains(const std::string& text, const char* word) {
    return text.find(word) != std::string::npos;
}

void setActive(const engine::Ref<engine::Node>& node, bool active) {
    if (engine::Node* n = node.get()) {
        n->setActive(active);
    }
}

void setText(const engine::Ref<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) {
        t->text = std::move(value);
    }
}

void showModels(const Item& item, bool shown) {
    setActive(item.itemGO, shown);
    setActive(item.itemGO3, shown);
}

// The worn item of a kind and its slot widget stop looking worn; the widget may already be gone
// with an earlier row.
void releaseWorn(const engine::Ref<engine::Node>& wornNode, const engine::Ref<Slot>& wornSlot) {
    if (Slot* slot = wornSlot.get()) {
        slot->markNotWorn();
    }
    if (Item* worn = wornNode ? wornNode.get()->getComponent<Item>() : nullptr) {
        worn->equiped = false;
    }
}

void hideModelsOf(const engine::Ref<engine::Node>& wornNode) {
    if (Item* worn = wornNode ? wornNode.get()->getComponent<Item>() : nullptr) {
        showModels(*worn, false);
    }
}

} // namespace

// A row of slots is built on every change of the bag, so the set-up looks the player and the
// canvas up as scene roots (a leading "/") rather than searching the whole scene by name.
void Slot::awake() {
    if (engine::Node* player = scene().find("/[Player]")) {
        equipManager = player->getComponentInChildren<EquipmentManager>(true);
        skillsAttributes = player->getComponent<PlayerSkillsAndAttributes>();
        wepMelee = player->getComponentInChildren<WeaponMeleeAnimate>(true);
        interact = player->getComponent<Interact>();
        playerStats = player->getComponent<PlayerStats>();
        if (engine::Node* shields = player->findChild(kShieldHolder)) {
            animShield = shields->getComponent<engine::Animator>();
        }
    }
    if (engine::Node* canvas = scene().find("/_UICanvasGame")) {
        uiManager = canvas->getComponent<UIManager>();
    }
}

void Slot::update() {
    const Item* item = itemInSlot.get();
    if (item && (item->type == ItemType::Food || item->type == ItemType::Key)) {
        UseItem();
    }
}

// "Use" or "Back/Close" going down in the click's frame (a key or a controller button pressed
// as the slot is clicked) decides, "Use" first. A mouse click completes frames after its button
// went down, so failing those the click's own mouse button counts as the one it is bound to.
void Slot::onPointerClick(const engine::PointerEvent& event) {
    auto* input = engine().service<engine::Input>();
    if (!input) {
        return;
    }
    const engine::MouseButton mouse =
        event.button == engine::PointerEvent::Button::Right    ? engine::MouseButton::Right
        : event.button == engine::PointerEvent::Button::Middle ? engine::MouseButton::Middle
                                                               : engine::MouseButton::Left;
    const bool use = input->getButtonDown("Use");
    const bool drop = !use && input->getButtonDown("Back/Close");
    if (use || (!drop && input->isBoundTo("Use", mouse))) {
        UseItem();
    } else if (drop || input->isBoundTo("Back/Close", mouse)) {
        WeightedInventory* bag = inventory.get();
        Item* item = itemInSlot.get();
        if (bag && item) {
            bag->RemoveItemFromInventory(&item->node());
        }
    }
}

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
    default:
        break;
    }
}

void Slot::playSound(std::vector<engine::AudioClip> WeightedInventory::*clips) {
    if (WeightedInventory* bag = inventory.get()) {
        bag->PlaySound(bag->*clips);
    }
}

void Slot::useWeapon(Item& item) {
    EquipmentManager* eq = equipManager.get();
    if (!eq) {
        return;
    }
    if (!eq->weapon) {
        markWorn();
        eq->weaponSlot = &item.node();
        eq->weaponSlott = this;
        eq->weapon = true;
        showModels(item, true);
        playSound(&WeightedInventory::equipWeaponSFX);
        OnScreenButtons::showAttack(scene(), true);
        log().info("NO Weapon part");
    } else if (eq->weaponSlot == &item.node()) {
        markNotWorn();
        showModels(item, false);
        eq->weaponSlot.reset();
        eq->weaponSlott.reset();
        eq->weapon = false;
        playSound(&WeightedInventory::equipWeaponSFX);
        if (WeaponMeleeAnimate* weaponAnimate = wepMelee.get()) {
            weaponAnimate->calculatedDamage = 0;
        }
        OnScreenButtons::showAttack(scene(), false);
        log().info("HAVE a Weapon part");
    } else {
        releaseWorn(eq->weaponSlot, eq->weaponSlott);
        hideModelsOf(eq->weaponSlot);
        eq->weaponDamage = 0;
        markWorn();
        eq->weaponSlot = &item.node();
        eq->weaponSlott = this;
        showModels(item, true);
        playSound(&WeightedInventory::equipWeaponSFX);
        log().info("SWAP TRY!");
        OnScreenButtons::showAttack(scene(), true);
    }
}

// The shield and the torch share the off hand: while a torch is held a shield cannot be worn.
void Slot::useShield(Item& item) {
    EquipmentManager* eq = equipManager.get();
    if (!eq || eq->torch) {
        return;
    }
    if (!eq->shield) {
        markWorn();
        eq->shieldSlot = &item.node();
        eq->shieldSlott = this;
        eq->shield = true;
        showModels(item, true);
        playSound(&WeightedInventory::equipArmorSFX);
        OnScreenButtons::showBlock(scene(), true);
    } else if (eq->shieldSlot == &item.node()) {
        markNotWorn();
        showModels(item, false);
        eq->shieldSlot.reset();
        eq->shieldSlott.reset();
        eq->shield = false;
        eq->armorScore = 0;
        playSound(&WeightedInventory::equipArmorSFX);
        if (engine::Animator* shieldAnimator = animShield.get()) {
            shieldAnimator->setBool("equipeed", false);
        }
        OnScreenButtons::showBlock(scene(), false);
    } else {
        releaseWorn(eq->shieldSlot, eq->shieldSlott);
        hideModelsOf(eq->shieldSlot);
        markWorn();
        eq->shieldSlot = &item.node();
        eq->shieldSlott = this;
        showModels(item, true);
        OnScreenButtons::showBlock(scene(), true);
        playSound(&WeightedInventory::equipArmorSFX);
    }
}

// Helmets, chest pieces, necklaces and arrows: worn, taken off or swapped; no models switch.
void Slot::useArmour(Item& item) {
    EquipmentManager* eq = equipManager.get();
    if (!eq) {
        return;
    }
    struct Kind {
        bool& flag;
        engine::Ref<engine::Node>& wornNode;
        engine::Ref<Slot>& wornSlot;
    };
    Kind kind = item.type == ItemType::Chest    ? Kind{eq->chest, eq->chestSlot, eq->chestSlott}
                : item.type == ItemType::Helmet ? Kind{eq->head, eq->headSlot, eq->headSlott}
                : item.type == ItemType::Necklace
                    ? Kind{eq->necklace, eq->necklaceSlot, eq->necklaceSlott}
                    : Kind{eq->missile, eq->missileSlot, eq->missileSlott};
    if (!kind.flag) {
        markWorn();
        kind.wornNode = &item.node();
        kind.wornSlot = this;
        kind.flag = true;
    } else if (kind.wornNode == &item.node()) {
        markNotWorn();
        kind.wornNode.reset();
        kind.wornSlot.reset();
        kind.flag = false;
    } else {
        releaseWorn(kind.wornNode, kind.wornSlot);
        markWorn();
        kind.wornNode = &item.node();
        kind.wornSlot = this;
    }
    playSound(item.type == ItemType::Missile ? &WeightedInventory::equipWeaponSFX
                                             : &WeightedInventory::equipArmorSFX);
}

// A key gives the first colour its name holds and is gone with it: a used-up key opens nothing
// more.
void Slot::useKey(Item& item) {
    if (!contains(item.itemName, "Key")) {
        return;
    }
    struct Colour {
        const char* word;
        const char* icon;
        bool Interact::*flag;
        const char* line;
    };
    static constexpr Colour kColours[] = {
        {"Red", "Key_red", &Interact::KeyRed, "RED Key!"},
        {"Yellow", "Key_yellow", &Interact::KeyYellow, "YELLOW Key!"},
        {"Blue", "Key_blue", &Interact::KeyBlue, "BLUE Key!"},
    };
    for (const Colour& colour : kColours) {
        if (!contains(item.itemName, colour.word)) {
            continue;
        }
        if (engine::Node* icon = scene().find(std::string("_UICanvasGame/") + colour.icon)) {
            icon->setActive(true);
        }
        useUp(item);
        if (Interact* keys = interact.get()) {
            keys->*colour.flag = true;
        }
        log().info(colour.line);
        return;
    }
}

bool Slot::usePotionOrFood(Item& item) {
    if (item.type == ItemType::Potion) {
        playSound(&WeightedInventory::drinkPotionSFX);
    }
    const std::string& name = item.itemName;
    const bool regenerate = contains(name, "Regenerate");
    const bool permanent = contains(name, "Permanent");
    const bool health = contains(name, "Health");
    const bool stamina = contains(name, "Stamina");
    const int power = item.powerScore;
    PlayerStats* stats = playerStats.get();
    PlayerSkillsAndAttributes* skills = skillsAttributes.get();

    if (regenerate && health) {
        if (!stats) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        const int heal = static_cast<int>(static_cast<float>(stats->maxHealth) / 100.0f *
                                          static_cast<float>(power));
        stats->currentHealth += heal;
        log().info("+ " + std::to_string(heal) + " HP");
        if (power == 25) {
            // A count of undrunk potions never goes below none (one taken before the carried
            // ones were handed over was never counted).
            stats->regularPotionsTemp = std::max(stats->regularPotionsTemp - 1, 0);
            showIndicator("HealthMOD", "+" + std::to_string(power) + "%", 2);
        } else if (power == 10) {
            showIndicator("HealthMOD", "+" + std::to_string(power) + "%", 2);
        } else if (power == 100) {
            if (saveCoinsAs.empty()) {
                log().warning("Slot " + node().path() + " has no saveCoinsAs key; no coin spent");
            } else {
                settings().setFloat(saveCoinsAs, settings().getFloat(saveCoinsAs) - 1);
            }
            showIndicator("HealthMOD", "+100%", 2);
        }
    } else if (regenerate && stamina) {
        if (!stats || !skills) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        skills->meleeMOD += power;
        showIndicator("AttackMOD", "+" + std::to_string(power), 0);
    } else if (regenerate) {
        return false;
    } else if (permanent && health) {
        if (!stats) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        stats->maxHealth += power;
        showIndicator("HealthMOD", "+Max " + std::to_string(power), 2);
    } else if (permanent && stamina) {
        if (!stats || !skills) {
            return false;
        }
        stats->currentWeightF -= item.itemWeight;
        skills->blockMOD += power;
        showIndicator("ArmorMOD", "+" + std::to_string(power), 1);
    } else {
        return false;
    }
    return spendUnit(item);
}

void Slot::useTorch(Item& item) {
    EquipmentManager* eq = equipManager.get();
    if (!eq) {
        return;
    }
    if (!eq->torch && !eq->shield) {
        markWorn();
        eq->torchSlot = &item.node();
        eq->torchSlott = this;
        eq->torch = true;
        playSound(&WeightedInventory::equipTorchSFX);
        // The model shows with the equipment's next frame, and only while a weapon is held.
        eq->torchDrawn = true;
    } else if (eq->torch && !eq->shield) {
        if (eq->torchSlot == &item.node()) {
            showModels(item, false);
            markNotWorn();
            eq->torchSlot.reset();
            eq->torchSlott.reset();
            eq->torch = false;
            eq->torchDrawn = false;
            playSound(&WeightedInventory::equipTorchSFX);
        } else {
            Slot* wornSlot = eq->torchSlott.get();
            if (engine::Node* wornModels = wornSlot ? wornSlot->itemsGo.get() : nullptr) {
                wornModels->setActive(false);
            }
            releaseWorn(eq->torchSlot, eq->torchSlott);
            markWorn();
            eq->torchSlot = &item.node();
            eq->torchSlott = this;
            showModels(item, true);
            playSound(&WeightedInventory::equipTorchSFX);
            eq->torchDrawn = true;
        }
    } else if (eq->shield && !eq->torch) {
        releaseWorn(eq->shieldSlot, eq->shieldSlott);
        hideModelsOf(eq->shieldSlot);
        eq->shieldSlot.reset();
        eq->shieldSlott.reset();
        eq->shield = false;
        markWorn();
        eq->torchSlot = &item.node();
        eq->torchSlott = this;
        showModels(item, true);
        eq->torch = true;
        eq->torchDrawn = true;
        playSound(&WeightedInventory::equipTorchSFX);
    }
}

bool Slot::eatHealthFood(Item& item) {
    playSound(&WeightedInventory::eatFoodSFX);
    if (PlayerStats* stats = playerStats.get()) {
        stats->currentWeightF -= item.itemWeight;
        if (contains(item.itemName, "Permanent")) {
            stats->currentHealth += item.powerScore;
        }
    }
    return spendUnit(item);
}

// A count of 1 or less is the last unit: a stack sized from a fractional coin balance can hold
// 0, and it is spent like a single unit rather than never.
bool Slot::spendUnit(Item& item) {
    if (item.currentStackSize > 1) {
        item.currentStackSize -= 1;
        if (WeightedInventory* bag = inventory.get()) {
            bag->rebuild();
        }
        return false;
    }
    useUp(item);
    return true;
}

void Slot::useUp(Item& item) {
    if (WeightedInventory* bag = inventory.get()) {
        auto& items = bag->items;
        items.erase(std::remove(items.begin(), items.end(), &item.node()), items.end());
        bag->rebuild();
    }
    item.node().destroy();
}

// which: 0 attack, 1 armour, 2 health.
void Slot::showIndicator(const char* indicator, const std::string& text, int which) {
    engine::Node* attributes = scene().find("_UICanvasGame/Attributes");
    UIAttributesDisplay* display =
        attributes ? attributes->getComponent<UIAttributesDisplay>() : nullptr;
    if (!display) {
        display = scene().findComponent<UIAttributesDisplay>();
    }
    if (display) {
        setText(which == 0   ? display->meleeMOD
                : which == 1 ? display->blockMOD
                             : display->healthMOD,
                text);
    }
    if (engine::Node* shown = attributes ? attributes->findChild(indicator) : nullptr) {
        shown->setActive(true);
    }
    if (display) {
        (which == 0   ? display->attackShow
         : which == 1 ? display->armorShow
                      : display->healthShow) = true;
    }
}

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
        if (!eq || eq->weaponSlot != &item.node()) {
            showModels(item, false);
        }
        skill = skills.melee;
        break;
    case ItemType::Shield:
        if (!eq || eq->shieldSlot != &item.node()) {
            showModels(item, false);
        }
        skill = skills.block;
        break;
    case ItemType::Helmet:
    case ItemType::Chest:
        skill = item.armorType == ArmorType::LightArmor ? skills.lightArmor : skills.heavyArmor;
        break;
    case ItemType::Missile:
        skill = skills.marksman;
        break;
    default:
        return;
    }
    const float s = static_cast<float>(skill / 10);
    const float power = static_cast<float>(item.powerScore) * 0.15f;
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
    Item* potion = itemInSlot.get();
    if (!potion || !contains(potion->itemName, "Health")) {
        return;
    }
    Item& item = *potion;
    if (PlayerStats* stats = playerStats.get()) {
        stats->currentWeightF -= item.itemWeight;
        stats->currentHealth += item.powerScore;
    }
    item.currentStackSize = 7;
    if (WeightedInventory* bag = inventory.get()) {
        bag->rebuild();
    }
}

void Slot::SlotAnimationReset() {
    if (auto* animator = getComponent<engine::Animator>()) {
        animator->setBool("slot_use", false);
    }
}

void Slot::ResetEquipmentManager() {
    EquipmentManager* eq = equipManager.get();
    const Item* item = itemInSlot.get();
    if (!item || !eq) {
        return;
    }
    switch (item->type) {
    case ItemType::Weapon:
        eq->weapon = false;
        eq->weaponSlot.reset();
        break;
    case ItemType::Shield:
        eq->shield = false;
        eq->shieldSlot.reset();
        break;
    case ItemType::Necklace:
        eq->necklace = false;
        eq->necklaceSlot.reset();
        break;
    case ItemType::Torch:
        eq->torch = false;
        eq->torchSlot.reset();
        break;
    default:
        break;
    }
}

void Slot::describe(engine::Schema<Slot>& s) {
    s.field("slotNormal", &Slot::slotNormal)
        .field("slotEquiped", &Slot::slotEquiped)
        .field("saveCoinsAs", &Slot::saveCoinsAs)
        .field("slotIcon", &Slot::slotIcon)
        .field("stackText", &Slot::stackText)
        .field("nameText", &Slot::nameText)
        .field("healthText", &Slot::healthText)
        .field("powerText", &Slot::powerText)
        .field("valueText", &Slot::valueText)
        .field("weightText", &Slot::weightText)
        .field("wearingThisItem", &Slot::wearingThisItem)
        .field("itemsGo", &Slot::itemsGo)
        .field("itemInSlot", &Slot::itemInSlot)
        .field("inventory", &Slot::inventory)
        .field("animShield", &Slot::animShield)
        .op("UseItem", &Slot::UseItem)
        .op("UpdateThisSlot", &Slot::UpdateThisSlot)
        .op("SetPotionStack", &Slot::SetPotionStack)
        .op("SlotAnimationReset", &Slot::SlotAnimationReset)
        .op("ResetEquipmentManager", &Slot::ResetEquipmentManager)
        .needsChildParameter("", "slot_use", engine::ParameterKind::Bool,
                             engine::AnimatorPresence::Optional)
        .needsNodeParameter(std::string("[Player]/") + kShieldHolder, "equipeed",
                            engine::ParameterKind::Bool, engine::AnimatorPresence::Optional);
}

} // namespace game
