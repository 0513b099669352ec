#pragma once

#include "engine/core/Component.h"

namespace game {

// The player's bow, on the first-person bow node. For now it only offers the call the inventory
// makes when arrows are equipped while a weapon is held; aiming, drawing, shooting and the
// nocked arrow models come with the bow itself.
class WeaponRangedAnimate final : public engine::Component {
public:
    // Chooses the nocked arrow model for the arrows in the missile slot; nothing to choose
    // until the bow has its arrow models.
    void FindTheArrowInUse() {}
};

} // namespace game
