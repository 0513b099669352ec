#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class PlayerSkillsAndAttributes;

// The player's own light, on a child of the player: a focused player sees twice as far.
class FocusSight final : public engine::Component {
public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<FocusSight>& /*s*/) {}

private:
    engine::Ref<PlayerSkillsAndAttributes> skills;
};

} // namespace game
