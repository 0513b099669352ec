/*
 * Fills the player's bag at level start from a fixed gear table and from counts kept in the
 * settings. The start method first resolves the player's stats, the game manager and the
 * inventory, because the giving helpers read those references and do nothing useful without them.
 * Each gift is a copy of a catalogue template found by its node name, put in the bag and, for
 * gear, equipped.
 */
#include "game/menu/StartingGear01.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/RigidBody.h"
#include "engine/settings/Settings.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/core/StoredKeys.h"
#include "game/items/Item.h"
#include "game/items/WeightedInventory.h"
#include "game/ui/UIManager.h"

#include <array>
#include <cmath>

namespace game {

namespace {

// The weapon and shield of each level, by `levelindex` from 1; the first level has no shield.
struct LevelGear {
    // Both names must equal the node name of a catalogue template exactly, since the lookup
    // compares whole strings; one that matches nothing gives nothing.
    std::string_view weapon;
    std::string_view shield;
};

// The row's position is the level: `levelindex` 6 reads index 5, the imperial axe and shield.
// Inserting a row shifts the gear of every later level.
constexpr std::array<LevelGear, 9> kGearByLevel{{
    {"SwordIron", {}},
    {"SwordIron", "ShieldSilver"},
    {"SwordSteel", "ShieldWooden"},
    {"SwordSilver", "ShieldSteel"},
    {"SwordElven", "ShieldImperial"},
    {"AxeImperial", "ShieldImperial"},
    {"MaceIron", "ShieldElven"},
    {"SwordNorgarnian", "ShieldDarksteel"},
    {"SwordArden", "ShieldArden"},
}};

constexpr std::string_view kLargePotion = "PotionRegenerateHealth100";
constexpr std::string_view kRegularPotion = "PotionRegenerateHealth50";

const LevelGear* gearOf(int levelindex) {
    // Checked before the subtraction, so 0 or a negative index never turns into a huge unsigned
    // one.
    if (levelindex < 1 || levelindex > static_cast<int>(kGearByLevel.size())) {
        return nullptr;
    }
    return &kGearByLevel[static_cast<std::size_t>(levelindex - 1)];
}

} // namespace

void StartingGear01::start() {
    engine::Settings& store = settings();
    // Done ahead of the level lookup, so the counter is reset even when the early return below is
    // taken.
    if (store.getInt(keys::kResurrectWatch) != 0) {
        store.setInt(keys::kResurrectWatch, 0);
    }
    Level* level = Level::of(*this);
    if (!level) {
        return;
    }
    ps = level->onPlayer<PlayerStats>();
    gm = level->gameManager();
    UIManager* ui = level->uiManager();
    // The inventory is reached through the UI manager's node; a gap anywhere in that chain leaves
    // `wi` empty, and `give` then returns at once.
    engine::Node* bag = ui ? ui->inventoryUI.get() : nullptr;
    wi = bag ? bag->getComponent<WeightedInventory>() : nullptr;

    if (const LevelGear* gear = gearOf(levelindex)) {
        give(gear->weapon, true);
        if (!gear->shield.empty()) {
            give(gear->shield, true);
        }
    }
    // A stack is whole coins: a balance below one coin gives no potion at all, rather than an
    // empty stack that could never be drunk.
    const int largePotions = static_cast<int>(std::trunc(store.getFloat(keys::kCoins)));
    // A balance of 3.7 gives one stack of 3 potions, and 0.9 gives none. The coins are only read
    // here, not spent.
    if (largePotions >= 1) {
        give(kLargePotion, false, largePotions);
    }
    // The crest and the ring are only ever switched on here; when their setting is not 0 they keep
    // the state they already have.
    if (store.getInt(keys::kCrestDisabled) == 0) {
        if (engine::Node* crest = level->hud(HudPart::Crest)) {
            crest->setActive(true);
        }
    }
    if (store.getInt(keys::kRingDisabled) == 0) {
        if (engine::Node* ring = level->hud(HudPart::RingInUse)) {
            ring->setActive(true);
        }
    }
    giveCarriedPotions();
}

void StartingGear01::give(std::string_view templateName, bool wear, int stack) {
    GameManager* manager = gm.get();
    WeightedInventory* inventory = wi.get();
    if (!manager || !inventory) {
        return;
    }
    // Copied: giving may add to the scene, never to the catalogue, but the walk stays safe.
    const std::vector<engine::Ref<engine::Node>> catalogue = manager->allGameItems;
    // The loop doesn't stop at a match, so a name that occurs twice in the catalogue gives two
    // copies, each with the full stack.
    for (const engine::Ref<engine::Node>& entry : catalogue) {
        const engine::Node* original = entry.get();
        if (!original || original->name() != templateName) {
            continue;
        }
        engine::Node& copy =
            scene().instantiate(*original, engine::vec3(0), glm::identity<engine::quat>());
        // The copy is created at the origin, and without gravity its body does not fall from
        // there.
        if (auto* body = copy.getComponent<engine::RigidBody>()) {
            body->useGravity = false;
        }
        Item* item = copy.getComponent<Item>();
        // Set before the item is added, so the inventory receives it with its final count.
        if (item && stack > 0) {
            item->currentStackSize = stack;
        }
        inventory->AddItemToInventory(&copy);
        // Wearing comes after adding, because the item is equipped out of the inventory.
        if (item && wear) {
            inventory->EquipItemFromInventory(*item);
        }
    }
}

// The carried potions go in before the transfer counts as done, so the inventory does not count
// them a second time as potions picked up in this level.
void StartingGear01::giveCarriedPotions() {
    engine::Settings& store = settings();
    PlayerStats* stats = ps.get();
    const int carried = store.getInt(keys::kPotion0);
    if (carried > 0) {
        give(kRegularPotion, false, carried);
        // The same count goes to the player's stats, which keep it after the stored one is cleared
        // below.
        if (stats) {
            stats->regularPotionsTemp = carried;
        }
        // Cleared once given, so the next level start does not hand out the same potions again.
        store.setInt(keys::kPotion0, 0);
        log().info("Carried in regular potions were added, saved to variable for temp potions, "
                   "prefs resetted");
    } else {
        log().info("No potions were added, transfer considered as completed");
    }
    // Set on both paths, because a level entered with no potions has finished its transfer too.
    if (stats) {
        stats->potionTransferCompleted = true;
    }
}

void StartingGear01::describe(engine::Schema<StartingGear01>& s) {
    Level::neededBy(s);
    s.field<&StartingGear01::levelindex>()
        .field<&StartingGear01::ps>()
        .runtime()
        .field<&StartingGear01::gm>()
        .runtime()
        .field<&StartingGear01::wi>()
        .runtime();
}

} // namespace game
