/*
 * Tests both guards' live health every frame and, while both are down together, starts waits that
 * end in openGuardedDoor.
 */
#include "game/quests/Door_switch2npc.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Level.h"
#include "game/quests/GuardedDoorOpening.h"

namespace game {

void Door_switch2npc::start() {
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
    // Taken once at the start; update reads the live health through guardIsDown and not these
    // fields.
    npcHealth1 = guardHealth(npcGo1);
    npcHealth2 = guardHealth(npcGo2);
}

void Door_switch2npc::update() {
    // The delay counts from the later death: guards falling at 10 s and 25 s open the door at
    // about 28.5 s.
    if (guardIsDown(npcGo1) && guardIsDown(npcGo2)) {
        startSequence(opening());
    }
}

void Door_switch2npc::describe(engine::Schema<Door_switch2npc>& s) {
    s.field<&Door_switch2npc::playerGo>()
        .runtime()
        .field<&Door_switch2npc::DoorOpenSfx>()
        .field<&Door_switch2npc::npcGo1>()
        .field<&Door_switch2npc::npcGo2>()
        .field<&Door_switch2npc::Door>()
        .field<&Door_switch2npc::npcHealth1>()
        .runtime()
        .field<&Door_switch2npc::npcHealth2>()
        .runtime()
        .field<&Door_switch2npc::DoorSound>()
        .runtime();
    Level::neededBy(s);
}

engine::Sequence Door_switch2npc::opening() {
    co_await engine::waitSeconds(kGuardedDoorDelay);
    openGuardedDoor(Door, DoorOpenSfx, DoorSound);
}

} // namespace game
