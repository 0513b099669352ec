/*
 * Sets the range of this node's light each frame from the focus skill found on the nearest
 * ancestor that has one.
 */
#include "game/player/FocusSight.h"

#include "engine/core/Node.h"
#include "engine/graphics/Light.h"
#include "game/core/PlayerSkillsAndAttributes.h"

namespace game {

void FocusSight::start() {
    for (engine::Node* at = node().parent(); at && !skills; at = at->parent()) {
        skills = at->getComponent<PlayerSkillsAndAttributes>();
    }
}

void FocusSight::update() {
    engine::Light* light = getComponent<engine::Light>();
    if (!light || !skills) {
        return;
    }
    // Focus 24 gives 10, focus 25 gives 20.
    light->range = skills->focus < 25 ? 10.0f : 20.0f;
}

} // namespace game
