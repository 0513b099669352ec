#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Animator;
} // namespace engine

namespace game {

class GameManager;
class NPCAiNavmesh;

// The volume inside a boss's arena: the first time the player walks in, the arena door shuts
// behind them, the music turns to the fight and the boss comes for whoever walked in. It fires
// once a level; anything else walking in leaves it armed.
class BossAreaTrigger final : public engine::Component {
public:
    bool playerInTrigger = false;

private:
    engine::Ref<GameManager> gameManager;
    // An NPC brain on the volume's own node, where the content put one there.
    engine::Ref<NPCAiNavmesh> ai;

public:
    // Held for the level content.
    engine::Ref<engine::Node> player;
    engine::Ref<engine::Node> target;

private:
    // The door's animator.
    engine::Ref<engine::Animator> anim;

public:
    engine::Ref<engine::Node> npcBoss;
    // The arena door; its animator has the state "Door_Close".
    engine::Ref<engine::Node> Door;

    void awake() override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<BossAreaTrigger>& s);
};

} // namespace game
