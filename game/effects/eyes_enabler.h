#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

// Opens a figure's eyes when its animation says so.
class eyes_enabler final : public engine::Component {
public:
    engine::Ref<engine::Node> eyes;

    void EnableEyes() {
        if (engine::Node* shown = eyes.get()) {
            shown->setActive(true);
        }
    }

    static void describe(engine::Schema<eyes_enabler>& s) {
        s.field<&eyes_enabler::eyes>().op("EnableEyes", &eyes_enabler::EnableEyes);
    }
};

} // namespace game
