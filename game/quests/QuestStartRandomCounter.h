#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// Held by the level content beside its quest starters; it has nothing to count yet.
class QuestStartRandomCounter final : public engine::Component {
public:
    static void describe(engine::Schema<QuestStartRandomCounter>&) {}
};

} // namespace game
