#include "engine/graphics/GraphicsComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerGraphicsComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
