/*
 * Hands the registry sixteen component types of this directory through a single function, one add
 * call per type. It keeps no state of its own, so the effect of calling it twice rests with the
 * registry.
 */
#include "game/effects/EffectsComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/effects/CopyToScreenRT.h"
#include "game/effects/DestroyAfterTime.h"
#include "game/effects/DestroyMainCamera.h"
#include "game/effects/DoNotDestroyOnLoad.h"
#include "game/effects/FirelightFlicker.h"
#include "game/effects/FireplaceFireController.h"
#include "game/effects/HouseDecorator.h"
#include "game/effects/HouseDecoratorMountPoint.h"
#include "game/effects/LighthouseManager.h"
#include "game/effects/ME_MeshMaterialEffect.h"
#include "game/effects/PointLightLODe.h"
#include "game/effects/PostProcessFilter.h"
#include "game/effects/ReplaceCameraShader.h"
#include "game/effects/TheLighter.h"
#include "game/effects/TorchEnabler.h"
#include "game/effects/eyes_enabler.h"

namespace game {

// A new effect component needs its header included above as well as an add line here. The types
// are listed one by one and nothing is picked up by itself: BilboardLookAt, for one, is not in
// this list.
void registerEffectsComponents(engine::ComponentRegistry& registry) {
    registry.add<CopyToScreenRT>();
    registry.add<PostProcessFilter>();
    registry.add<ReplaceCameraShader>();
    registry.add<DestroyAfterTime>();
    registry.add<DestroyMainCamera>();
    registry.add<DoNotDestroyOnLoad>();
    registry.add<eyes_enabler>();
    registry.add<ME_MeshMaterialEffect>();
    registry.add<HouseDecorator>();
    registry.add<HouseDecoratorMountPoint>();
    registry.add<FirelightFlicker>();
    registry.add<FireplaceFireController>();
    registry.add<LighthouseManager>();
    registry.add<TheLighter>();
    registry.add<TorchEnabler>();
    registry.add<PointLightLODe>();
}

} // namespace game
