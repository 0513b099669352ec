/*
 * Keeps at most one spawned NPC at this node, picked by the player's level at the moment of
 * spawning. start looks up the player and the level manager before its first spawn, because
 * SpawnRadiantNpc gives up without the manager. Afterwards update measures the distance each frame
 * and spawns again only with the cooldown spent and the player far off.
 */
#include "game/npc/NPCRadiantSpawner.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/core/Level.h"
#include "game/core/PlayerLevelManager.h"

#include <glm/geometric.hpp>

namespace game {

// Upper bounds are inclusive and tested in rising order: 20 gives the medium template, 21 the high
// one, and zero or a negative level the low one.
engine::Node* NPCRadiantSpawner::templateFor(int level) const {
    if (level <= 10) {
        return lowLvlNpc.get();
    }
    if (level <= 20) {
        return mediumLvlNpc.get();
    }
    if (level <= 30) {
        return highLvlNpc.get();
    }
    if (level <= 40) {
        return epicLvlNpc.get();
    }
    return level <= 50 ? legendaryNpc.get() : nullptr;
}

void NPCRadiantSpawner::start() {
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
        playerLvlManager = level->onPlayer<PlayerLevelManager>();
    }
    SpawnRadiantNpc();
}

void NPCRadiantSpawner::update() {
    if (!playerGo) {
        return;
    }
    playerDistance = glm::distance(playerGo->position(), node().position());
    if (cooldown <= 0) {
        if (playerDistance > kPlayerAway) {
            SpawnRadiantNpc();
        }
        // The cooldown restarts even when the player was too near to spawn, so one look is spent
        // either way.
        cooldown = timer;
    }
}

void NPCRadiantSpawner::SpawnRadiantNpc() {
    if (!playerLvlManager) {
        return;
    }
    engine::Node* chosen = templateFor(playerLvlManager->playerLevel);
    if (!chosen) {
        return;
    }
    // The old NPC goes only after a template is found; at level 51 the method has already returned
    // and the current one stays.
    if (currentNpc) {
        scene().destroy(*currentNpc);
    }
    currentNpc = &scene().instantiate(*chosen, node().position(), glm::identity<engine::quat>());
}

void NPCRadiantSpawner::describe(engine::Schema<NPCRadiantSpawner>& s) {
    s.field<&NPCRadiantSpawner::lowLvlNpc>()
        .field<&NPCRadiantSpawner::mediumLvlNpc>()
        .field<&NPCRadiantSpawner::highLvlNpc>()
        .field<&NPCRadiantSpawner::epicLvlNpc>()
        .field<&NPCRadiantSpawner::legendaryNpc>()
        .field<&NPCRadiantSpawner::currentNpc>()
        .runtime()
        .field<&NPCRadiantSpawner::playerGo>()
        .runtime()
        .field<&NPCRadiantSpawner::playerDistance>()
        .runtime()
        .field<&NPCRadiantSpawner::timer>()
        .field<&NPCRadiantSpawner::cooldown>()
        .runtime()
        .field<&NPCRadiantSpawner::playerLvlManager>()
        .runtime();
    Level::neededBy(s);
}

} // namespace game
