#include "game/items/Item.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/core/Level.h"
#include "game/items/ItemQuestUse.h"
#include "game/player/TP_PlayerScript.h"

#include <string>

namespace game {

namespace {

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
    Level* level = Level::of(*this);
    if (!level || !level->player()) {
        return;
    }
    auto* tpPlayer = level->onPlayer<TP_PlayerScript>();
    if (isBow()) {
        weaponsGO = level->role(LevelRole::RangedHolder);
    } else {
        weaponsGO = level->role(LevelRole::MeleeHolder);
        weaponsGO3 = tpPlayer ? tpPlayer->weaponsGo3 : engine::Ref<engine::Node>();
    }
    shieldsGO = level->role(LevelRole::ShieldHolder);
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
        .field<&Item::owner>()
        .field<&Item::questItem>()
        .field<&Item::questId>()
        .field<&Item::questPhase>()
        .field<&Item::effectScript>()
        .field<&Item::itemName>()
        .field<&Item::itemIcon>()
        .field<&Item::itemGOName>()
        .field<&Item::weaponsGO>()
        .field<&Item::weaponsGO3>()
        // In a component's content object "type" names the component, so content files set
        // the item's kind as "itemType"; overrides and probes may use either name.
        .field<&Item::type>()
        .field("itemType", &Item::type)
        .field<&Item::powerScore>()
        .field<&Item::health>()
        .field<&Item::vendorPrice>()
        .field<&Item::merchantPrice>()
        .field<&Item::itemWeight>()
        .field<&Item::armorType>()
        .field<&Item::itemGO>()
        .field<&Item::itemGO3>()
        .field<&Item::maxStackSize>()
        .field<&Item::currentStackSize>()
        .field<&Item::stolen>()
        .field<&Item::equiped>();
    Level::neededBy(s);
}

} // namespace game
