// The cost of the inventory's slot row: every change of the bag throws the row away and builds
// it again, one slot widget (an image, an icon and six texts) per carried entry.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/GameEngine.h"
#include "game/core/GameManager.h"
#include "game/core/Level.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/WeightedInventory.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

Text& text(Scene& scene, Node& parent, const char* name) {
    Node& n = scene.createNode(name, &parent);
    n.addComponent<RectTransform>();
    return n.addComponent<Text>();
}

// The player, the GameManager's holder and the inventory screen with its slot template.
game::WeightedInventory& buildLevel(Engine& engine) {
    Scene& scene = engine.scene();
    scene.beginBatch();
    Node& manager = scene.createNode("[GameManager]");
    manager.addComponent<game::GameManager>();
    manager.addComponent<game::Level>();
    scene.createNode("InventoryHolder", &manager);
    Node& player = scene.createNode("[Player]");
    player.addComponent<game::PlayerStats>().setEnabled(false);
    scene.createNode("Equipment", &player).addComponent<game::EquipmentManager>();

    Node& slotTemplate = scene.createTemplate("ItemSlot");
    slotTemplate.addComponent<RectTransform>();
    slotTemplate.addComponent<Image>();
    auto& slot = slotTemplate.addComponent<game::Slot>();
    Node& icon = scene.createNode("Icon", &slotTemplate);
    icon.addComponent<RectTransform>();
    slot.slotIcon = &icon.addComponent<Image>();
    slot.stackText = &text(scene, slotTemplate, "Stack");
    slot.nameText = &text(scene, slotTemplate, "Name");
    slot.healthText = &text(scene, slotTemplate, "Health");
    slot.powerText = &text(scene, slotTemplate, "Power");
    slot.valueText = &text(scene, slotTemplate, "Value");
    slot.weightText = &text(scene, slotTemplate, "Weight");

    Node& canvas = scene.createNode("_UICanvasGame");
    Node& screen = scene.createNode("InventoryScreen", &canvas);
    scene.createNode("Slots", &scene.createNode("InventoryScrollRect", &screen));
    auto& inventory = screen.addComponent<game::WeightedInventory>();
    inventory.itemSlotTemplate = &slotTemplate;
    scene.endBatch({&manager, &player, &canvas});
    engine.step(1.0f / 60);
    return inventory;
}

game::Item& makeItem(Scene& scene, int index) {
    Node& n = scene.createNode("Sword" + std::to_string(index));
    auto& item = n.addComponent<game::Item>();
    item.setItemId(index);
    item.itemName = "Sword " + std::to_string(index);
    item.powerScore = 10;
    item.health = 50.5f;
    item.itemWeight = 2.5f;
    return item;
}

// The game's engine; the benchmark's level is built in code, so no content is read.
std::unique_ptr<Engine> makeEngine() {
    return game::makeGameEngine({.engine = {.echoLog = false},
                                 .captureLog = false,
                                 .bindings = false,
                                 .platformConfig = false});
}

// N pickups into an empty bag, each followed by its rebuild, and the frame that clears the
// thrown-away rows. Items are the slots built (1 + 2 + ... + N): the row's design makes the
// pickups quadratic, so the cost per slot is what should stay flat.
void pickups(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine = makeEngine();
        game::WeightedInventory& inventory = buildLevel(*engine);
        std::vector<Node*> picked;
        for (int i = 0; i < count; ++i) {
            picked.push_back(&makeItem(engine->scene(), i).node());
        }
        state.ResumeTiming();
        for (Node* item : picked) {
            inventory.AddItemToInventory(item);
        }
        engine->step(1.0f / 60);
        benchmark::DoNotOptimize(inventory.itemSlots.size());
    }
    const std::int64_t slots = static_cast<std::int64_t>(count) * (count + 1) / 2;
    state.SetItemsProcessed(state.iterations() * slots);
    state.SetComplexityN(slots);
}
BENCHMARK(pickups)->ArgName("pickups")->Arg(10)->Arg(100)->Arg(1000)->Complexity()->Unit(
    benchmark::kMillisecond);

// One rebuild of a row of N entries, with the frame that removes the old row.
void rebuildRow(benchmark::State& state) {
    const std::unique_ptr<Engine> made = makeEngine();
    Engine& engine = *made;
    game::WeightedInventory& inventory = buildLevel(engine);
    for (int i = 0; i < state.range(0); ++i) {
        inventory.AddItemToInventory(&makeItem(engine.scene(), i).node());
    }
    engine.step(1.0f / 60);
    for (auto _ : state) {
        inventory.rebuild();
        engine.step(1.0f / 60);
    }
    const auto entries = static_cast<std::int64_t>(inventory.itemSlots.size());
    state.counters["entries"] = static_cast<double>(entries);
    state.SetItemsProcessed(state.iterations() * entries);
    state.SetComplexityN(entries);
}
BENCHMARK(rebuildRow)
    ->ArgName("entries")
    ->RangeMultiplier(10)
    ->Range(10, 1000)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

} // namespace
