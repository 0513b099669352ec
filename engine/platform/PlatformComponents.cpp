#include "engine/platform/PlatformComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerPlatformComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
