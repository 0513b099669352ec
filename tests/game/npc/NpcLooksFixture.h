#pragma once

#include "engine/core/Random.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/core/PlayerLevelManager.h"
#include "game/npc/GenericNpcRandomizer.h"
#include "game/npc/NPCOutfiter.h"
#include "tests/game/npc/NpcFixture.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace npctest {

// The yard with the generic NPC the game ships (content/prefabs/npc/GenericNpc.json: the NPC
// prefab drawn by its outfiter, with every roll of its randomizer on) and a player level manager.
struct LooksFixture : NpcFixture {
    PlayerLevelManager* levels = nullptr;

    LooksFixture() {
        levels = &gametest::must(player).addComponent<PlayerLevelManager>();
        npcTemplate = shipped("GenericNpc");
    }

    Node* shipped(const std::string& prefab) {
        ContentLoader loader(*engine);
        std::vector<ContentError> errors;
        Node* loaded = loader.loadTemplate(std::filesystem::path(NC_SOURCE_DIR) /
                                               "content/prefabs/npc" / (prefab + ".json"),
                                           errors);
        if (!loaded) {
            ADD_FAILURE() << errors.front().text();
        }
        return loaded;
    }

    // The component `T` on `node`; a missing one fails the test loudly.
    template <class T> static T& on(Node& node) {
        T* found = node.getComponent<T>();
        if (!found) {
            throw std::runtime_error("the prefab lacks a component the test needs");
        }
        return *found;
    }
    static GenericNpcRandomizer& randomizerOf(const Npc& npc) {
        return on<GenericNpcRandomizer>(gametest::must(npc.node));
    }
    static NPCOutfiter& outfiterOf(const Npc& npc) {
        return on<NPCOutfiter>(gametest::must(npc.node));
    }
    static SpriteRenderer& layer(const Npc& npc, const std::string& path) {
        return on<SpriteRenderer>(gametest::must(gametest::must(npc.node).findChild(path)));
    }
    static Node& bodyOf(const Npc& npc) {
        return gametest::must(gametest::must(npc.node).findChild("base"));
    }
    // Sets every roll of the randomizer off; a test turns on the ones it looks at.
    static void rollsOff(GenericNpcRandomizer& r) {
        for (bool* roll : {&r.randomRace, &r.randomHair, &r.randomBeard, &r.randomHelmOnOff,
                           &r.leveledHelm, &r.leveledArmor, &r.leveledWeapon, &r.leveledShield}) {
            *roll = false;
        }
    }

    // A name whose NPC's stream starts with draws `wanted` accepts: an NPC spawned under it
    // (alone of its name at the scene's root) rolls what the test asks for.
    std::string nameWhoseDraws(const std::string& stem,
                               const std::function<bool(Random&)>& wanted) const {
        for (int i = 0; i < 100000; ++i) {
            const std::string name = stem + std::to_string(i);
            Random draws = engine->random().stream(name);
            if (wanted(draws)) {
                return name;
            }
        }
        ADD_FAILURE() << "no name rolls what " << stem << " asks for";
        return stem;
    }
    std::string nameRolling(const std::string& stem, int roll) const {
        return nameWhoseDraws(stem, [roll](Random& r) { return r.range(0, 100) == roll; });
    }
};

} // namespace npctest
