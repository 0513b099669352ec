/*
 * Adds the input probe to the registry; no other type is registered here.
 */
#include "engine/input/InputComponents.h"

#include "engine/input/InputProbe.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerInputComponents(ComponentRegistry& registry) {
    registry.add<InputProbe>();
}

} // namespace engine
