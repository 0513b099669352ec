#pragma once

#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Node;
} // namespace engine

namespace game {

// What the doors kept by guards share: whether a guard is down, and the opening that follows.

// Whether the NPC on `guard` has 0 health or less. A guard the level left out, or a node that
// is no NPC, keeps its door shut.
bool guardIsDown(const engine::Ref<engine::Node>& guard);
// The guard's health as it stands, 0 without an NPC.
int guardHealth(const engine::Ref<engine::Node>& guard);

// How long a guarded door waits after its guards are dead before it opens, in seconds of game
// time.
inline constexpr float kGuardedDoorDelay = 3.5f;

// The end of the wait: plays "Door_Open" on the door's animator and, unless `soundPlayed` is
// already set, the opening sound once. The guarded doors start their wait in every frame their
// guards lie dead: the door's animator leaves a state that is playing alone, so the door opens
// once, 3.5 s after the last guard fell. Each door's own sequence waits and calls this, so that
// `soundPlayed` lives as long as the wait does. (The wait is a member of each door, as the
// sanitizer build's compiler cannot build a coroutine outside a class's members.)
void openGuardedDoor(const engine::Ref<engine::Node>& door,
                     const engine::Ref<engine::AudioSource>& sound, bool& soundPlayed);

} // namespace game
