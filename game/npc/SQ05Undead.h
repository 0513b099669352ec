#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"
#include "game/npc/NPC.h"

namespace game {

// Ties one NPC's fate to another's: when the one it follows turns hostile, the governed NPC
// becomes a hostile monster, and when the one it follows dies or is gone, the governed NPC dies
// too.
class SQ05Undead final : public engine::Component {
public:
    // The NPC followed, and the NPC governed.
    engine::Ref<NPC> npc;
    engine::Ref<NPC> myNpc;

    void update() override;

    static void describe(engine::Schema<SQ05Undead>& s) {
        s.field<&SQ05Undead::npc>().field<&SQ05Undead::myNpc>();
    }
};

} // namespace game
