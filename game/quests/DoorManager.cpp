/*
 * Moves the player between the two sides of a door and shows or hides what belongs to each side.
 * `UseTheDoor` works out the direction from the node that was used, then switches the interior and
 * the weather before `movePlayerTo` places the player at the opposite door. `awake` prepares this
 * by hiding the interior, finding the player and the weather, and giving the residents their home.
 */
#include "game/quests/DoorManager.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "game/core/Level.h"
#include "game/npc/NPCAiNavmesh.h"
#include "game/player/FirstPersonCameraLook.h"
#include "game/player/TP_PlayerScript.h"

#include <memory>

namespace game {

namespace {

// The door node itself, or the node it hangs from.
bool names(const engine::Node* doorUsed, const engine::Node* door) {
    // A null on either side matches nothing, so a door that was not assigned cannot be chosen.
    return door && doorUsed && (doorUsed == door || doorUsed == door->parent());
}

} // namespace

void DoorManager::awake() {
    for (const engine::Ref<engine::Node>& resident : owner) {
        const engine::Node* at = resident.get();
        NPCAiNavmesh* ai = at ? at->getComponent<NPCAiNavmesh>() : nullptr;
        // Only a resident without a home is given this one, so when several doors list the same
        // NPC, the first to wake keeps it.
        if (ai && !ai->npcsHome) {
            ai->npcsHome = this;
        }
    }
    // The house starts hidden. The warning is limited to unlocked doors outside an interior, the
    // ones whose use would be expected to show something.
    if (interiorGameobject) {
        showInterior(false);
    } else if (!locked && !inInterior) {
        log().warning("'" + node().name() + "' DOOR has no interiorGameobject assigned too");
    }
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
        weatherParticlesGo = level->role(LevelRole::Weather);
    }
}

void DoorManager::UseTheDoor(engine::Node* doorUsed) {
    log().info("Door used.");
    const engine::Node* outside = doorOutside.get();
    const engine::Node* inside = doorInside.get();
    bool entering = false;
    // The outside door is tested first, so if both doors hang from the same parent, using that
    // parent counts as entering. `locked` is not consulted here.
    if (names(doorUsed, outside)) {
        entering = true;
    } else if (!names(doorUsed, inside)) {
        // A node that belongs to neither door, or null, changes nothing.
        return;
    }
    if (!inInterior) {
        // A house without an interior still takes the player in and out.
        showInterior(entering);
        if (engine::Node* weather = weatherParticlesGo.get()) {
            // Weather is the reverse of the interior: off on the way in, on again on the way out.
            weather->setActive(!entering);
        }
    }
    if (const engine::Node* arrival = entering ? inside : outside) {
        // The player is raised only when the door node itself was used; using its parent places
        // them exactly at the arrival door.
        movePlayerTo(*arrival, doorUsed == (entering ? outside : inside));
    }
    log().info("Outside doors used.");
}

void DoorManager::LockTheDoor(std::string lockState) {
    // The match is exact and case-sensitive, and any other text leaves the lock as it was.
    if (lockState == "locked") {
        locked = true;
    } else if (lockState == "unlocked") {
        locked = false;
    }
}

void DoorManager::showInterior(bool shown) {
    const engine::Node* interior = interiorGameobject.get();
    if (!interior) {
        return;
    }
    // Only the direct children are switched; the interior node keeps its own active state.
    for (const std::unique_ptr<engine::Node>& part : interior->children()) {
        part->setActive(shown);
    }
}

void DoorManager::movePlayerTo(const engine::Node& arrival, bool raised) {
    engine::Node* player = playerGo.get();
    if (!player) {
        return;
    }
    // The capsule follows its node at its next move, so placing the node is enough; the looks
    // must take up the new facing or they would turn the body back the next frame.
    player->setPosition(arrival.position() + (raised ? engine::kUp : engine::vec3{0}));
    player->setRotation(arrival.rotation());
    // Both looks are told after the rotation is set, since they take their facing from the body; a
    // player may have either, both or neither.
    if (auto* look = player->getComponent<FirstPersonCameraLook>()) {
        look->followBody();
    }
    if (auto* view = player->getComponent<TP_PlayerScript>()) {
        view->followBody();
    }
}

void DoorManager::describe(engine::Schema<DoorManager>& s) {
    s.field<&DoorManager::doorName>()
        .field<&DoorManager::doorOutside>()
        .field<&DoorManager::doorInside>()
        .field<&DoorManager::locked>()
        .field<&DoorManager::inInterior>()
        .field<&DoorManager::owner>()
        .field<&DoorManager::interiorGameobject>()
        .field<&DoorManager::lightInside>()
        .field<&DoorManager::playerGo>()
        .runtime()
        .field<&DoorManager::weatherParticlesGo>()
        .runtime()
        .op("UseTheDoor", &DoorManager::UseTheDoor)
        .op("LockTheDoor", &DoorManager::LockTheDoor);
    Level::neededBy(s);
}

} // namespace game
