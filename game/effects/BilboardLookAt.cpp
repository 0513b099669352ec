#include "game/effects/BilboardLookAt.h"

#include "engine/graphics/Camera.h"

namespace game {

void BilboardLookAt::awake() {}

void BilboardLookAt::start() {}

void BilboardLookAt::update() {}

void BilboardLookAt::describe(engine::Schema<BilboardLookAt>& s) {
    s.field<&BilboardLookAt::playerTransform>()
        .runtime()
        .field<&BilboardLookAt::editorCameraTransform>()
        .runtime()
        .field<&BilboardLookAt::playerCamera>()
        .field<&BilboardLookAt::editorCamera>()
        .field<&BilboardLookAt::offset>()
        .runtime();
}

} // namespace game
