#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <string>
#include <vector>

namespace game {

// A house door joining an outside and an inside. Using it passes the player through: going in
// shows the house's interior and hides the outdoor weather, coming out does the opposite. It
// also records the house's residents, whose home it becomes, and whether the house is locked,
// which the residents read and set as they go home or leave.
class DoorManager final : public engine::Component {
public:
    // Only for the people who lay out the level.
    std::string doorName;
    // Where the player arrives, and which way they face, on coming out.
    engine::Ref<engine::Node> doorOutside;
    // Where the player arrives, and which way they face, on going in.
    engine::Ref<engine::Node> doorInside;
    // Nothing here reads it: a locked house still lets the player through.
    bool locked = false;
    // A door between two rooms of one interior: using it only moves the player.
    bool inInterior = false;
    // The residents; each whose home is not yet set gets this door.
    std::vector<engine::Ref<engine::Node>> owner;
    // The parent of the interior's parts, each shown while the player is inside.
    engine::Ref<engine::Node> interiorGameobject;
    // The light the interior is meant to have, for the level's own use.
    engine::Color lightInside{1, 1, 1, 1};

    // Passes the player through the door `doorUsed` names: the outside door (or its parent)
    // leads in, the inside door (or its parent) leads out. The door node itself puts the
    // player a unit above the arrival point, to drop onto the floor; its parent, exactly on it.
    void UseTheDoor(engine::Node* doorUsed);
    // "locked" locks the house, "unlocked" unlocks it; any other text changes nothing.
    void LockTheDoor(std::string lockState);

    void awake() override;

    static void describe(engine::Schema<DoorManager>& s);

private:
    void showInterior(bool shown);
    void movePlayerTo(const engine::Node& arrival, bool raised);

    engine::Ref<engine::Node> playerGo;
    // The level's outdoor weather; a level without one has nothing to hide.
    engine::Ref<engine::Node> weatherParticlesGo;
};

} // namespace game
