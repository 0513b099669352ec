/*
 * Polls the guard every frame; while it is down, each frame starts another wait, which ends in
 * openGuardedDoor. DoorSound is shared by all these waits, so the first to finish plays the sound.
 */
#include "game/quests/Door_switch.h"

#include "engine/audio/AudioSource.h"
#include "game/core/Level.h"
#include "game/quests/GuardedDoorOpening.h"

namespace game {

void Door_switch::start() {
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
    npcHealth = guardHealth(npcGo);
}

void Door_switch::update() {
    if (guardIsDown(npcGo)) {
        // At 60 frames a second about 210 waits are pending by the time the first one ends.
        startSequence(opening());
    }
}

void Door_switch::describe(engine::Schema<Door_switch>& s) {
    s.field<&Door_switch::playerGo>()
        .runtime()
        .field<&Door_switch::DoorOpenSfx>()
        .field<&Door_switch::npcGo>()
        .field<&Door_switch::Door>()
        .field<&Door_switch::npcHealth>()
        .runtime()
        .field<&Door_switch::DoorSound>()
        .runtime();
    Level::neededBy(s);
}

engine::Sequence Door_switch::opening() {
    co_await engine::waitSeconds(kGuardedDoorDelay);
    openGuardedDoor(Door, DoorOpenSfx, DoorSound);
}

} // namespace game
