#include "game/quests/CinematicTriggerStart.h"

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/GamePaths.h"
#include "game/quests/CinematicManager.h"

namespace game {

// A box laid out as a wall still starts the scene rather than stop the player.
void CinematicTriggerStart::awake() {
    if (auto* box = getComponent<engine::BoxCollider>(); box && !box->isTrigger) {
        box->isTrigger = true;
    }
}

void CinematicTriggerStart::onTriggerEnter(engine::Node& other) {
    if (!other.compareTag(paths::kPlayerTag)) {
        return;
    }
    if (CinematicManager* cinematic = getComponent<CinematicManager>()) {
        cinematic->CinematicPlay();
    }
}

void CinematicTriggerStart::describe(engine::Schema<CinematicTriggerStart>& s) {
    s.needsComponent("", "BoxCollider", "the volume the player walks into")
        .needsComponent("", "CinematicManager", "the cinematic it starts");
}

} // namespace game
