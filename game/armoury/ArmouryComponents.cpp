#include "game/armoury/ArmouryComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace game {

void registerArmouryComponents(engine::ComponentRegistry&) {}

} // namespace game
