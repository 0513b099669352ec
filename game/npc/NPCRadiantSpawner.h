#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace game {

class PlayerLevelManager;

// Places one NPC at its own spot, chosen by the player's level from five templates, when the
// scene starts. It places a new one (in place of the last) only when the player is more than 250
// units away while its cooldown has run out; nothing winds the cooldown down, so after its first
// look it waits for something else to set `cooldown` back to 0.
class NPCRadiantSpawner final : public engine::Component {
public:
    engine::Ref<engine::Node> lowLvlNpc;    // level 10 and below
    engine::Ref<engine::Node> mediumLvlNpc; // 11 to 20
    engine::Ref<engine::Node> highLvlNpc;   // 21 to 30
    engine::Ref<engine::Node> epicLvlNpc;   // 31 to 40
    engine::Ref<engine::Node> legendaryNpc; // 41 to 50; above that nobody comes
    engine::Ref<engine::Node> currentNpc;

private:
    engine::Ref<engine::Node> playerGo;
    float playerDistance = 0;
    float timer = 120;
    float cooldown = 0;
    engine::Ref<PlayerLevelManager> playerLvlManager;

public:
    static constexpr float kPlayerAway = 250;

    float cooldownLeft() const { return cooldown; }
    void setCooldown(float seconds) { cooldown = seconds; }

    // The template the player's level calls for; null above level 50.
    engine::Node* templateFor(int level) const;

    void start() override;
    void update() override;

    static void describe(engine::Schema<NPCRadiantSpawner>& s);

private:
    void SpawnRadiantNpc();
};

} // namespace game
