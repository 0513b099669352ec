/*
 * Adds nine component types to the registry it is given, one call per type, and keeps no state of
 * its own; a graphics component missing from this list is not registered by this function, even if
 * its header describes its fields.
 */
#include "engine/graphics/GraphicsComponents.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessBlur.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteFigure.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerGraphicsComponents(ComponentRegistry& registry) {
    registry.add<Camera>();
    registry.add<Light>();
    registry.add<MeshRenderer>();
    registry.add<SpriteRenderer>();
    registry.add<SpriteFigure>();
    registry.add<ParticleSystem>();
    registry.add<TextMesh>();
    registry.add<PostProcessBlur>();
    registry.add<RenderSettings>();
}

} // namespace engine
