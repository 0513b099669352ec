#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// Marks a node as an attack trigger for the content; it does nothing of its own.
class AttackTriggerIndicator final : public engine::Component {
public:
    static void describe(engine::Schema<AttackTriggerIndicator>& /*s*/) {}
};

} // namespace game
