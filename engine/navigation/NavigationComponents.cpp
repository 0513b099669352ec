#include "engine/navigation/NavigationComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerNavigationComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
