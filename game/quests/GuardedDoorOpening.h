#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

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

// Waits 3.5 s of game time, then plays "Door_Open" on the door's animator and, unless
// `soundPlayed` is already set, the opening sound once. The guarded doors start one in every
// frame their guards lie dead: the door's animator leaves a state that is playing alone, so
// the door opens once, 3.5 s after the last guard fell. Run it as the door's own sequence, so
// that `soundPlayed` lives as long as it does.
engine::Sequence openGuardedDoor(engine::Ref<engine::Node> door,
                                 engine::Ref<engine::AudioSource> sound, bool& soundPlayed);

} // namespace game
