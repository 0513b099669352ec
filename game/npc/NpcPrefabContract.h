#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Holds every NPC of every scene to the shape the game's code looks it up in: the root tagged
// "Npc" or "Skeleton" with its behaviour, agent, colliders and billboard; the body "base" with
// its animator, blows, flinch and markers; the backstab volume, the overhead talk and the
// figure below it; the two children hidden at its death; the player's source its blows sound
// on, and the player the shield that bashes them finds by its tag. The volume an NPC notices
// others in is the scene's choice: who carries one is who attacks the player walking up. The
// content check reports an NPC that lacks any of them by its node and what is missing.
void holdNpcsToTheirPrefab(engine::ComponentRegistry& registry);

} // namespace game
