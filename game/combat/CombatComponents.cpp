#include "game/combat/CombatComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/combat/WeaponMeleeAnimate.h"

namespace game {

void registerCombatComponents(engine::ComponentRegistry& registry) {
    registry.add<WeaponMeleeAnimate>();
}

} // namespace game
