#include "game/services/ServiceComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/services/AchievementsGoogle.h"

namespace game {

void registerServiceComponents(engine::ComponentRegistry& registry) {
    registry.add<AchievementsGoogle>();
}

} // namespace game
