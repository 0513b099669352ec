#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace game {

// On the dark parry overlay: the end of its animation ends the overlay.
class ParryScreenOff final : public engine::Component {
public:
    void ParryOff();

    static void describe(engine::Schema<ParryScreenOff>& s) {
        s.op("ParryOff", &ParryScreenOff::ParryOff);
    }
};

} // namespace game
