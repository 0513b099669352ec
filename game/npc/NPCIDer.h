#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// A marker content may put on an NPC; it holds nothing and does nothing.
class NPCIDer final : public engine::Component {
public:
    static void describe(engine::Schema<NPCIDer>&) {}
};

} // namespace game
