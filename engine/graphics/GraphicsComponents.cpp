#include "engine/graphics/GraphicsComponents.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/PostProcessBlur.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TextMesh.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {

void registerGraphicsComponents(ComponentRegistry& registry) {
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<TextMesh>("TextMesh");
    registry.add<PostProcessBlur>("PostProcessBlur");
    registry.add<RenderSettings>("RenderSettings");
}

} // namespace engine
