#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On the floating damage number over an NPC struck: when its animation ends, the number goes
// and the attribute block stops counting it as shown.
class HealthTextDisable final : public engine::Component {
public:
    void SetDamageShowFalse();

    static void describe(engine::Schema<HealthTextDisable>& s) {
        s.op("SetDamageShowFalse", &HealthTextDisable::SetDamageShowFalse);
    }
};

} // namespace game
