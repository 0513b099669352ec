/*
 * Adds the advert placement and the language button to the registry the caller passes in, keeping
 * no state itself.
 */
#include "engine/platform/PlatformComponents.h"

#include "engine/platform/AdvertPlacement.h"
#include "engine/platform/LanguageButton.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerPlatformComponents(ComponentRegistry& registry) {
    registry.add<AdvertPlacement>();
    registry.add<LanguageButton>();
}

} // namespace engine
