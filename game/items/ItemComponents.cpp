#include "game/items/ItemComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace game {

void registerItemComponents(engine::ComponentRegistry& /*registry*/) {}

} // namespace game
