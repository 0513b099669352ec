// The cost of the inventory's portrait, which reads the character and the worn gear every frame
// it shows: a frame where nothing it shows changed, and a frame where the hair colour did (and
// so every layer is chosen again), in the shipped arena with a helmet, clothes, a weapon and a
// shield worn.

#include "bench/ArenaLevel.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/PlayerStats.h"
#include "game/items/EquipmentManager.h"
#include "game/items/Item.h"
#include "game/player/PlayerLooks.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Each benchmark builds its own Portrait outside the timed loop: the constructor loads the arena,
// activates the inventory panel, puts on four pieces of gear and steps the engine one frame. The
// timed loops then call update() on the looks component directly, so the rest of the frame stays
// out of the figures. One loop touches nothing between calls; the other first writes a new hair
// colour into the player's stats. The raw pointers refer to components in the engine's scene and
// must not be used after the engine member is gone.
struct Portrait {
    std::unique_ptr<Engine> engine = benchlevel::loadArena();
    game::PlayerLooks* looks = nullptr;
    game::PlayerStats* stats = nullptr;

    Portrait() {
        Scene& scene = engine->scene();
        Node& panel =
            benchlevel::mustFind(scene, "_UICanvasGame/InventoryScreen/InventoryScrollRect");
        panel.setActive(true);
        Node& player = benchlevel::mustFind(scene, "[Player]");
        stats = player.getComponent<game::PlayerStats>();
        auto* equipment = player.getComponentInChildren<game::EquipmentManager>();
        looks = benchlevel::mustFind(scene,
                                     "_UICanvasGame/InventoryScreen/InventoryScrollRect/Portrait")
                    .getComponent<game::PlayerLooks>();
        if (!stats || !equipment || !looks) {
            throw std::runtime_error("the arena has no portrait");
        }
        const struct {
            game::GearKind kind;
            game::ItemType type;
            const char* name;
            const char* model;
        } worn[] = {
            {game::GearKind::Head, game::ItemType::Helmet, "Iron Helmet", "/"},
            {game::GearKind::Chest, game::ItemType::Chest, "Darksteel Armor", "/"},
            {game::GearKind::Weapon, game::ItemType::Weapon, "Silver Sword", "GhostSwordSilver"},
            {game::GearKind::Shield, game::ItemType::Shield, "Steel Shield", "ShieldSteel"}};
        // The ids count up from here, 90000 to 90003, so that no two of the four pieces share one.
        int id = 90000;
        for (const auto& piece : worn) {
            // The item's fields are filled in while the batch is open, and the piece is worn only
            // after its node has been handed to endBatch.
            scene.beginBatch();
            Node& n = scene.createNode(piece.name);
            auto& item = n.addComponent<game::Item>();
            item.setItemId(id++);
            item.type = piece.type;
            item.itemName = piece.name;
            item.itemGOName = piece.model;
            scene.endBatch({&n});
            equipment->wear(piece.kind, n);
        }
        engine->step(1.0f / 60);
    }
};

void BM_PortraitUnchanged(benchmark::State& state) {
    Portrait p;
    for (auto _ : state) {
        p.looks->update();
    }
    benchmark::DoNotOptimize(p.looks->refreshes());
}
BENCHMARK(BM_PortraitUnchanged);

void BM_PortraitHairColourChanged(benchmark::State& state) {
    Portrait p;
    float shade = 0;
    for (auto _ : state) {
        // The colour differs from one update to the next: the shade climbs in steps of 0.01 from
        // 0.01 and, once past 0.5, drops back to 0.1 instead of staying put.
        shade = shade > 0.5f ? 0.1f : shade + 0.01f;
        p.stats->playerHairColor = Color(shade, shade, shade, 1);
        p.looks->update();
    }
    benchmark::DoNotOptimize(p.looks->refreshes());
}
BENCHMARK(BM_PortraitHairColourChanged);

} // namespace
