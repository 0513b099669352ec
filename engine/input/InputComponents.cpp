#include "engine/input/InputComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerInputComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
