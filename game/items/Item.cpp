#include "game/items/Item.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/items/ItemQuestUse.h"
#include "game/player/TP_PlayerScript.h"

#include <string>

namespace game {

namespace {

constexpr const char* kRangedHolder = "FPCameraGO/FPCamera/EquipmentGO/WeaponsRangedGO";
constexpr const char* kMeleeHolder = "FPCameraGO/FPCamera/EquipmentGO/AttackCollider";
constexpr const char* kShieldHolder = "FPCameraGO/FPCamera/EquipmentGO/ShieldsGO";

engine::Node* childNamed(const engine::Ref<engine::Node>& holder, const std::string& name) {
    const engine::Node* node = holder.get();
    return node ? node->findChild(name) : nullptr;
}

} // namespace

void Item::awake() {
    repairIdentifier();
    findHolders();
    findModels();
    if (currentStackSize > maxStackSize) {
        currentStackSize = maxStackSize;
    }
    if (currentStackSize < 1) {
        currentStackSize = 1;
    }
}

void Item::setItemId(int id) {
    if (id != itemId_) {
        itemId_ = id;
        scene().rekey(*this);
    }
}

// Compared once against every item in play, in the engine's order; a clash draws a new number
// and the walk goes on with it, so items already passed are not compared again. Only the items
// holding the number in hand can clash, so the walk skips straight from one to the next.
void Item::repairIdentifier() {
    const engine::Component* passed = nullptr;
    while (Item* other = scene().findComponentWithKey<Item>(itemId_, passed)) {
        passed = other;
        if (other == this) {
            continue;
        }
        setItemId(random().range(0, 1000));
        log().info("We are having two items using the same ID. Changin ID of item " +
                   node().name() + " to ID " + std::to_string(itemId_));
    }
}

void Item::findHolders() {
    engine::Node* player = scene().find("[Player]");
    if (!player) {
        return;
    }
    auto* tpPlayer = player->getComponent<TP_PlayerScript>();
    if (itemGOName.find("Bow") != std::string::npos) {
        weaponsGO = player->findChild(kRangedHolder);
    } else {
        weaponsGO = player->findChild(kMeleeHolder);
        weaponsGO3 = tpPlayer ? tpPlayer->weaponsGo3 : engine::Ref<engine::Node>();
    }
    shieldsGO = player->findChild(kShieldHolder);
    shieldsGO3 = tpPlayer ? tpPlayer->shieldsGo3 : engine::Ref<engine::Node>();
}

void Item::findModels() {
    if (itemGOName == "/") {
        itemGO.reset();
        itemGO3.reset();
        return;
    }
    switch (type) {
    case ItemType::Weapon:
        itemGO = childNamed(weaponsGO, itemGOName);
        itemGO3 = childNamed(weaponsGO3, itemGOName);
        break;
    case ItemType::Shield:
        itemGO = childNamed(shieldsGO, itemGOName);
        itemGO3 = childNamed(shieldsGO3, itemGOName);
        break;
    case ItemType::Torch:
        itemGO = childNamed(shieldsGO, itemGOName);
        break;
    default:
        break;
    }
}

void Item::update() {
    if (merchantPrice <= 0) {
        merchantPrice = vendorPrice + static_cast<int>(static_cast<float>(vendorPrice) * 0.2f);
    }
}

void Item::describe(engine::Schema<Item>& s) {
    s.property("itemId", &Item::itemId, &Item::setItemId)
        .key<&Item::itemId>()
        .field("owner", &Item::owner)
        .field("questItem", &Item::questItem)
        .field("questId", &Item::questId)
        .field("questPhase", &Item::questPhase)
        .field("effectScript", &Item::effectScript)
        .field("itemName", &Item::itemName)
        .field("itemIcon", &Item::itemIcon)
        .field("itemGOName", &Item::itemGOName)
        .field("weaponsGO", &Item::weaponsGO)
        .field("weaponsGO3", &Item::weaponsGO3)
        // In a component's content object "type" names the component, so content files set
        // the item's kind as "itemType"; overrides and probes may use either name.
        .field("type", &Item::type)
        .field("itemType", &Item::type)
        .field("powerScore", &Item::powerScore)
        .field("health", &Item::health)
        .field("vendorPrice", &Item::vendorPrice)
        .field("merchantPrice", &Item::merchantPrice)
        .field("itemWeight", &Item::itemWeight)
        .field("armorType", &Item::armorType)
        .field("itemGO", &Item::itemGO)
        .field("itemGO3", &Item::itemGO3)
        .field("maxStackSize", &Item::maxStackSize)
        .field("currentStackSize", &Item::currentStackSize)
        .field("stolen", &Item::stolen)
        .field("equiped", &Item::equiped);
}

} // namespace game
