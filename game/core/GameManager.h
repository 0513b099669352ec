#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/core/InputUsed.h"
#include "game/core/PlayerState.h"

#include <string>
#include <vector>

namespace engine {
class Input;
} // namespace engine

namespace game {

class UIManager;

// The one scene-wide state of a level, on "[GameManager]" (tagged "GameManager"): what the
// subsystems must agree on while the level runs. Other components read and write its fields
// directly.
class GameManager final : public engine::Component {
public:
    PlayerState playerState = PlayerState::Exploring;
    engine::Ref<UIManager> uiManager;
    // Empty when no quest is tracked.
    std::string trackingQuestId;
    // Some NPC sees the player; recomputed every frame from whoSeePlayer.
    bool playerSeen = false;
    std::vector<engine::Ref<engine::Node>> whoSeePlayer;
    // After a resurrection: NPC blows do no damage.
    bool playerImmortal = false;
    // The death window is open: NPCs leave the player alone and the player cannot move.
    bool playerPreDeath = false;
    engine::Ref<engine::Node> currentOpponentFighting;
    std::vector<engine::Ref<engine::Node>> playerOpponents;

private:
    const engine::Input* input_ = nullptr;
    engine::Ref<engine::Node> playerGo;
    engine::Ref<engine::Node> playerUi;

public:
    // Item templates the starting gear copies by node name.
    std::vector<engine::Ref<engine::Node>> allGameItems;
    InputUsed inputUsed = InputUsed::Keyboard;
    bool debugingMode = false;
    float lastTimeOpponentHit = 0; // game time
    engine::Ref<engine::Node> innRoomRented;

    // Makes the player immortal for 4 s of game time, showing the HUD's immortality bar.
    void ResurrectionImmortality();
    engine::Sequence ImmortalityTimer();
    // Refreshes inputUsed from the user-interface event being delivered.
    void InputUpdater();

    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<GameManager>& s);
};

} // namespace game
