/*
 * Adds the navigation component types to the registry it is given; a new component type of this
 * subsystem needs its line here.
 */
#include "engine/navigation/NavigationComponents.h"

#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBox.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerNavigationComponents(ComponentRegistry& registry) {
    registry.add<NavMeshSettings>();
    registry.add<NavAgent>();
    registry.add<NavMeshBox>();
}

} // namespace engine
