#pragma once

// The arena as the game runs it headless, with as many fighting NPCs as a benchmark asks for:
// copies of the arena's own bandits, guards and monsters (their record, behaviour, agent,
// colliders, trigger volumes, body animator and billboard), in squads of four that meet their
// foes, on ground grown with their number so that every NPC has the same room. The player
// stands in a corner, out of the fights, so that the fighting goes on for as long as it is
// measured: nobody dies, as every NPC is given more health than the run can take.

#include "bench/SandboxLevel.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/navigation/Navigation.h"
#include "game/core/PlayerStats.h"
#include "game/npc/NPC.h"
#include "game/npc/NPCAICurrentState.h"
#include "game/npc/NPCAiNavmesh.h"

#include <cmath>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace benchlevel {

// Square metres of ground for each NPC: the arena's 100 m square holds 40.
constexpr float kGroundPerNpc = 250;
// The arena's ground is centred here.
inline const engine::vec3 kArenaCentre{0, 0, 30};
// Health no run of a benchmark can wear down.
constexpr int kUnending = 1'000'000'000;

inline engine::Node& mustFind(engine::Scene& scene, const std::string& path) {
    engine::Node* found = scene.find(path);
    if (!found) {
        throw std::runtime_error("the arena has no " + path);
    }
    return *found;
}

inline std::unique_ptr<engine::Engine> loadArena() {
    auto engine = makeGameEngine(true);
    engine::SceneManager& scenes = engine->scenes();
    if (!scenes.loadBuildList() || !scenes.loadNow("arena").empty()) {
        throw std::runtime_error("the arena cannot be loaded");
    }
    return engine;
}

// Ground `side` metres across around the arena's centre, walled at its edges.
inline void growGround(engine::Scene& scene, float side) {
    engine::Node& ground = mustFind(scene, "World/Ground");
    ground.setLocalScale({side, 1, side});
    const float edge = side / 2 + 0.5f;
    const struct {
        const char* name;
        engine::vec3 offset;
        engine::vec3 scale;
    } walls[] = {
        {"World/WallNorth", {0, 1.5f, edge}, {side, 3, 1}},
        {"World/WallSouth", {0, 1.5f, -edge}, {side, 3, 1}},
        {"World/WallEast", {-edge, 1.5f, 0}, {1, 3, side}},
        {"World/WallWest", {edge, 1.5f, 0}, {1, 3, side}},
    };
    for (const auto& wall : walls) {
        engine::Node& node = mustFind(scene, wall.name);
        node.setPosition(kArenaCentre + wall.offset);
        node.setLocalScale(wall.scale);
    }
}

struct ArenaFight {
    std::unique_ptr<engine::Engine> engine;
    std::vector<game::NPC*> npcs;
    float side = 0;

    // The share of the NPCs in a fight this frame.
    double fightingShare() const {
        int fighting = 0;
        for (const game::NPC* npc : npcs) {
            const auto* ai = npc->getComponent<game::NPCAiNavmesh>();
            fighting += ai && ai->aiState == game::NPCAICurrentState::Fighting ? 1 : 0;
        }
        return npcs.empty() ? 0 : static_cast<double>(fighting) / static_cast<double>(npcs.size());
    }
};

// The arena with `count` NPCs in place of its own, started and fighting for `warmUpFrames`.
inline ArenaFight arenaFight(int count, int warmUpFrames, float delta) {
    ArenaFight fight;
    fight.engine = loadArena();
    engine::Scene& scene = fight.engine->scene();
    engine::Node& enemies = mustFind(scene, "[Enemies]");

    // Each squad: two of one side and two of the other, every fifth squad with a monster.
    const std::vector<engine::Node*> bandits = {&mustFind(scene, "[Enemies]/BanditSentry"),
                                                &mustFind(scene, "[Enemies]/BanditCampThug")};
    const std::vector<engine::Node*> guards = {&mustFind(scene, "[Enemies]/GuardPostCaptain"),
                                               &mustFind(scene, "[Enemies]/GuardPostSentry")};
    engine::Node& monster = mustFind(scene, "[Enemies]/WerewolfBeast");
    engine::Node& skeleton = mustFind(scene, "[Enemies]/SkeletonWarrior");

    fight.side = std::sqrt(kGroundPerNpc * static_cast<float>(count));
    growGround(scene, fight.side);
    if (!fight.engine->service<engine::Navigation>()->bake()) {
        throw std::runtime_error("the grown arena has no navigation mesh");
    }

    const int squads = (count + 3) / 4;
    const int across = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(squads))));
    const float spacing = fight.side / static_cast<float>(across);
    std::mt19937 rng(4711);
    std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
    const engine::vec3 corner = kArenaCentre - engine::vec3(fight.side / 2, 0, fight.side / 2);
    const engine::vec3 places[] = {
        {-1.5f, 0, -1.5f}, {1.5f, 0, 1.5f}, {1.5f, 0, -1.5f}, {-1.5f, 0, 1.5f}};
    std::vector<engine::Node*> originals;
    for (const auto& child : enemies.children()) {
        originals.push_back(child.get());
    }
    for (int i = 0; i < count; ++i) {
        const int squad = i / 4;
        const int member = i % 4;
        const engine::Node* original = member % 2 == 0
                                           ? bandits[static_cast<std::size_t>(member / 2)]
                                           : guards[static_cast<std::size_t>(member / 2)];
        if (squad % 5 == 4 && member == 3) {
            original = squad % 10 == 4 ? &monster : &skeleton;
        }
        const engine::vec3 centre =
            corner + engine::vec3((static_cast<float>(squad % across) + 0.5f) * spacing, 0,
                                  (static_cast<float>(squad / across) + 0.5f) * spacing);
        const engine::vec3 at = centre + places[member] + engine::vec3(jitter(rng), 0, jitter(rng));
        engine::Node& npc =
            scene.instantiate(*original, at, glm::identity<engine::quat>(), &enemies);
        npc.setName("Fighter" + std::to_string(i));
        fight.npcs.push_back(npc.getComponent<game::NPC>());
    }
    for (engine::Node* original : originals) {
        scene.destroy(*original);
    }

    // The player watches from a corner, out of reach of every squad.
    engine::Node& player = mustFind(scene, "[Player]");
    player.setPosition(corner + engine::vec3(1, 0.05f, 1));

    fight.engine->step(delta);
    for (game::NPC* npc : fight.npcs) {
        npc->npcHealth = kUnending;
        npc->npcMaxHealth = kUnending;
    }
    if (auto* stats = player.getComponent<game::PlayerStats>()) {
        stats->maxHealth = kUnending;
        stats->currentHealth = kUnending;
    }
    for (int i = 0; i < warmUpFrames; ++i) {
        fight.engine->step(delta);
    }
    return fight;
}

} // namespace benchlevel
