#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// A bundle of arrows placed in a level: which arrow, how many and whose. The level content
// keeps it for what it shows; the rules take arrows from the missile items themselves.
class ArrowQuiver final : public engine::Component {
public:
    engine::Ref<engine::Node> arrow;
    int countOfArrows = 0;
    engine::Ref<engine::Node> owner;

    static void describe(engine::Schema<ArrowQuiver>& s) {
        s.field<&ArrowQuiver::arrow>()
            .field<&ArrowQuiver::countOfArrows>()
            .field<&ArrowQuiver::owner>();
    }
};

} // namespace game
