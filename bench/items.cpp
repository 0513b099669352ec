// The cost of the inventory's slot row: every change of the bag throws the row away and builds
// it again, one slot widget (an image, an icon and six texts) per carried entry.

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/items/Slot.h"
#include "game/items/WeightedInventory.h"

#include <benchmark/benchmark.h>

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

// 100 pickups into an empty bag, each followed by its rebuild (1 + 2 + ... + 100 slots built),
// and the frame that clears the thrown-away rows.
void hundredPickups(benchmark::State& state) {
    std::unique_ptr<Engine> engine;
    for (auto _ : state) {
        state.PauseTiming();
        engine = std::make_unique<Engine>(EngineOptions{.echoLog = false});
        game::registerGameComponents(engine->registry());
        game::WeightedInventory& inventory = buildLevel(*engine);
        std::vector<Node*> picked;
        for (int i = 0; i < 100; ++i) {
            picked.push_back(&makeItem(engine->scene(), i).node());
        }
        state.ResumeTiming();
        for (Node* item : picked) {
            inventory.AddItemToInventory(item);
        }
        engine->step(1.0f / 60);
        benchmark::DoNotOptimize(inventory.itemSlots.size());
    }
}
BENCHMARK(hundredPickups)->Unit(benchmark::kMillisecond);

// One rebuild of a row of N entries, with the frame that removes the old row.
void rebuildRow(benchmark::State& state) {
    Engine engine(EngineOptions{.echoLog = false});
    game::registerGameComponents(engine.registry());
    game::WeightedInventory& inventory = buildLevel(engine);
    for (int i = 0; i < state.range(0); ++i) {
        inventory.AddItemToInventory(&makeItem(engine.scene(), i).node());
    }
    engine.step(1.0f / 60);
    for (auto _ : state) {
        inventory.rebuild();
        engine.step(1.0f / 60);
    }
    state.counters["entries"] = static_cast<double>(inventory.itemSlots.size());
}
BENCHMARK(rebuildRow)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
