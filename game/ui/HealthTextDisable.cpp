/*
 * Hides the node it sits on and clears the shown flag on the attribute display under the level's
 * canvas.
 */
#include "game/ui/HealthTextDisable.h"

#include "engine/core/Node.h"
#include "game/core/Level.h"
#include "game/items/UIAttributesDisplay.h"

namespace game {

void HealthTextDisable::SetDamageShowFalse() {
    node().setActive(false);
    Level* level = Level::of(*this);
    engine::Node* canvas = level ? level->canvas() : nullptr;
    // Without a level, canvas or display, only the node is hidden.
    if (auto* display =
            canvas ? canvas->getComponentInChildren<UIAttributesDisplay>(true) : nullptr) {
        display->damageShow = false;
    }
}

} // namespace game
