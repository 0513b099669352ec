#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class NPC;
class PlayerLevelManager;

// Rolls a generic NPC's people, hair, beard and gear once, when the NPC sets up, with the gear
// of the player's level. The switches say which rolls the level content wants; every roll comes
// from the NPC's own stream, so a seed always dresses the same crowd.
class GenericNpcRandomizer final : public engine::Component {
public:
    bool randomRace = false;
    bool randomHair = false;
    bool randomBeard = false;
    bool randomHelmOnOff = false;
    bool leveledHelm = false;
    bool leveledArmor = false;
    bool leveledWeapon = false;
    bool leveledShield = false;

    // Run once by the NPC at its set-up.
    void GenerateNPCRandomStuff();

    static void describe(engine::Schema<GenericNpcRandomizer>& s);

private:
    engine::Ref<NPC> npc;
    engine::Ref<PlayerLevelManager> playerLvl;
};

} // namespace game
