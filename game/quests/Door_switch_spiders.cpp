/*
 * Works in two stages inside update: the mother's death shows her brood and sets Babies, and from
 * then on the five young are tested each frame. While all five are down, each frame starts a wait
 * that ends in openGuardedDoor, with DoorSound shared between the waits.
 */
#include "game/quests/Door_switch_spiders.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Node.h"
#include "game/core/Level.h"
#include "game/quests/GuardedDoorOpening.h"

namespace game {

namespace {

// The child of the mother's node that her death shows.
constexpr std::size_t kBroodChild = 4;

} // namespace

void Door_switch_spiders::start() {
    if (Level* level = Level::of(*this)) {
        playerGo = level->player();
    }
}

void Door_switch_spiders::update() {
    if (guardIsDown(npcGo)) {
        // guardIsDown is true only for a node that exists and has an NPC, so npcGo needs no null
        // test here.
        if (engine::Node* brood = npcGo->child(kBroodChild)) {
            brood->setActive(true);
        }
        // Taken again in every frame the mother is down, not just the first.
        npcHealth = guardHealth(npcGo);
        npcHealth1 = guardHealth(npcGo1);
        npcHealth2 = guardHealth(npcGo2);
        npcHealth3 = guardHealth(npcGo3);
        npcHealth4 = guardHealth(npcGo4);
        npcHealth5 = guardHealth(npcGo5);
        // Stays set, so the door no longer depends on the mother's node, for which guardIsDown
        // turns false once it is gone.
        Babies = true;
    }
    // Tested after the block above, so young killed before the mother count in the very frame she
    // falls.
    if (Babies && guardIsDown(npcGo1) && guardIsDown(npcGo2) && guardIsDown(npcGo3) &&
        guardIsDown(npcGo4) && guardIsDown(npcGo5)) {
        startSequence(opening());
    }
}

void Door_switch_spiders::describe(engine::Schema<Door_switch_spiders>& s) {
    s.field<&Door_switch_spiders::playerGo>()
        .runtime()
        .field<&Door_switch_spiders::DoorOpenSfx>()
        .field<&Door_switch_spiders::npcGo>()
        .field<&Door_switch_spiders::npcGo1>()
        .field<&Door_switch_spiders::npcGo2>()
        .field<&Door_switch_spiders::npcGo3>()
        .field<&Door_switch_spiders::npcGo4>()
        .field<&Door_switch_spiders::npcGo5>()
        .field<&Door_switch_spiders::Door>()
        .field<&Door_switch_spiders::npcHealth>()
        .runtime()
        .field<&Door_switch_spiders::npcHealth1>()
        .runtime()
        .field<&Door_switch_spiders::npcHealth2>()
        .runtime()
        .field<&Door_switch_spiders::npcHealth3>()
        .runtime()
        .field<&Door_switch_spiders::npcHealth4>()
        .runtime()
        .field<&Door_switch_spiders::npcHealth5>()
        .runtime()
        .field<&Door_switch_spiders::DoorSound>()
        .runtime()
        .field<&Door_switch_spiders::Babies>()
        .runtime();
    Level::neededBy(s);
}

engine::Sequence Door_switch_spiders::opening() {
    co_await engine::waitSeconds(kGuardedDoorDelay);
    openGuardedDoor(Door, DoorOpenSfx, DoorSound);
}

} // namespace game
