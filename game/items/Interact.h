#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// The player's reach into the world, on "[Player]". For now it holds the three door keys the
// player owns: a key used from the inventory sets its colour here and doors read it. The rays
// that pick up items and find the NPC in sight come with the interaction rules.
class Interact final : public engine::Component {
public:
    bool KeyBlue = false;
    bool KeyRed = false;
    bool KeyYellow = false;

    static void describe(engine::Schema<Interact>& s) {
        s.field("KeyBlue", &Interact::KeyBlue)
            .field("KeyRed", &Interact::KeyRed)
            .field("KeyYellow", &Interact::KeyYellow);
    }
};

} // namespace game
