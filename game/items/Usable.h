#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"
#include "engine/ui/BoundOperation.h"
#include "game/ui/UICrosshairChanger.h"

#include <vector>

namespace game {

// A thing of the level the player uses by looking at it and pressing "Use": a house door, a
// fireplace to light, a lever. While it is in reach the crosshair shows `crosshair`; the press
// runs `onUse`. The player's reach (`Interact`) finds it on the collider the view meets.
class Usable final : public engine::Component {
public:
    CrosshairState crosshair = CrosshairState::Open;
    // How far from the eye it can be used, in metres.
    float reach = 3;
    std::vector<engine::BoundOperation> onUse;

    void use() { engine::BoundOperation::invokeAll(onUse, *this, "onUse"); }

    static void describe(engine::Schema<Usable>& s) {
        s.field<&Usable::crosshair>().field<&Usable::reach>().field<&Usable::onUse>().op(
            "Use", &Usable::use);
    }
};

} // namespace game
