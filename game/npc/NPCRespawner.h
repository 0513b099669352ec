#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

#include <vector>

namespace game {

class NPC;

// On an NPC that comes back after death. While it lies dead, one day passes every 10 s of game
// time ("StartTheTimer", asked for once per death, first at once); once the days have passed it
// comes back as soon as the player is more than 100 units away, with the health it set up with.
// The NPC record fills in the days and that health at set-up, and leaves the component off NPCs
// that stay dead.
class NPCRespawner final : public engine::Component {
public:
    int daysUntilRespawn = 10;
    // Days counted since the death.
    int daysCountdown = 0;

private:
    engine::Ref<engine::Node> playerGo;

public:
    // Not used.
    std::vector<engine::Ref<engine::Node>> npcGo;

    static constexpr float kSecondsPerDay = 10;
    static constexpr float kPlayerAway = 100;

    // Called by the NPC once it has worked out its health: the health it comes back with.
    void rememberHealth(int health) { npcHealth = health; }
    int rememberedHealth() const { return npcHealth; }

    void start() override;
    void lateUpdate() override;
    // One day passes while the NPC is dead.
    void StartTheTimer();

    static void describe(engine::Schema<NPCRespawner>& s);

private:
    void RespawnTheNpc();

    int npcHealth = 0;
    engine::Ref<NPC> npc_;
};

} // namespace game
