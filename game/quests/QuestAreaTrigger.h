#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace game {

// The level's exit, on "Staircase_Portal/Floor_Teleport": the player walking in completes the
// chapter. NPC attacks mark on it whether the player blocked or was wounded in this level.
class QuestAreaTrigger final : public engine::Component {
public:
    // Set by an NPC attack the player blocked, and by one that took health, in this level.
    bool hasBlocked = false;
    bool hasWounded = false;

    // Marks of the NPC attacks: only ever set within a level.
    void markBlocked() { hasBlocked = true; }
    void markWounded() { hasWounded = true; }

    static void describe(engine::Schema<QuestAreaTrigger>& s) {
        s.field<&QuestAreaTrigger::hasBlocked>()
            .runtime()
            .field<&QuestAreaTrigger::hasWounded>()
            .runtime();
    }
};

} // namespace game
