#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/reflect/Schema.h"
#include "game/core/InputUsed.h"
#include "game/core/PlayerState.h"

#include <functional>
#include <string>
#include <utility>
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
    // Some NPC sees the player; recomputed every frame from the NPCs that see the player.
    bool playerSeen = false;
    // After a resurrection: NPC blows do no damage.
    bool playerImmortal = false;
    // The death window is open: NPCs leave the player alone and the player cannot move.
    bool playerPreDeath = false;
    engine::Ref<engine::Node> currentOpponentFighting;

    // The NPCs fighting the player. An NPC is listed once; one whose node is gone is no
    // opponent, and a walk drops it.
    void addPlayerOpponent(engine::Node& npc) { addOnce(playerOpponents, npc); }
    void removePlayerOpponent(const engine::Node& npc) { removeFrom(playerOpponents, npc); }
    bool isPlayerOpponent(const engine::Node& npc) const { return holds(playerOpponents, npc); }
    // Calls `visit` for each opponent still in the scene, in the order they were added.
    void forEachPlayerOpponent(const std::function<void(engine::Node&)>& visit) {
        walk(playerOpponents, visit);
    }

    // The NPCs that see the player, kept the same way.
    void addWhoSeesPlayer(engine::Node& npc) { addOnce(whoSeePlayer, npc); }
    void removeWhoSeesPlayer(const engine::Node& npc) { removeFrom(whoSeePlayer, npc); }
    bool seesPlayer(const engine::Node& npc) const { return holds(whoSeePlayer, npc); }
    void forEachWhoSeesPlayer(const std::function<void(engine::Node&)>& visit) {
        walk(whoSeePlayer, visit);
    }

private:
    std::vector<engine::Ref<engine::Node>> whoSeePlayer;
    std::vector<engine::Ref<engine::Node>> playerOpponents;

    static void addOnce(std::vector<engine::Ref<engine::Node>>& list, engine::Node& npc);
    static void removeFrom(std::vector<engine::Ref<engine::Node>>& list, const engine::Node& npc);
    static bool holds(const std::vector<engine::Ref<engine::Node>>& list, const engine::Node& npc);
    static void walk(std::vector<engine::Ref<engine::Node>>& list,
                     const std::function<void(engine::Node&)>& visit);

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

    // The quest the player follows, by its id: the quest marker points at it and the log ticks
    // its row. A finished quest stops being followed.
    void trackQuest(std::string questId) { trackingQuestId = std::move(questId); }
    void untrack() { trackingQuestId.clear(); }
    const std::string& trackedQuest() const { return trackingQuestId; }

    // Makes the player immortal for 4 s of game time, showing the HUD's immortality bar.
    void ResurrectionImmortality();
    engine::Sequence ImmortalityTimer();
    // Refreshes inputUsed from the user-interface event being delivered.
    void InputUpdater();

    void awake() override;
    void start() override;
    void update() override;

    static void describe(engine::Schema<GameManager>& s);

private:
    // Empty when no quest is tracked.
    std::string trackingQuestId;
};

} // namespace game
