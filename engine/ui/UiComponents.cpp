#include "engine/ui/UiComponents.h"

#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerUiComponents(ComponentRegistry& /*registry*/) {}

} // namespace engine
