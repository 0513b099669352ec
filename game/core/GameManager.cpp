/*
 * Keeps a level's shared state current. Input events decide which device counts as last used,
 * start() takes the canvas, player and UI manager from Level, and update() recomputes playerSeen
 * and handles a rented room each frame. The NPC lists hold references that go empty when a node is
 * gone, and the static helpers at the end keep both lists free of duplicates and dead entries.
 */
#include "game/core/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/Level.h"
#include "game/quests/DoorManager.h"
#include "game/ui/UIManager.h"

#include <algorithm>

namespace game {

namespace {
constexpr int kControllerButtons = 20;
constexpr float kImmortalitySeconds = 4;
} // namespace

void GameManager::awake() {
    engine::Input* input = engine().requireService<engine::Input>(*this);
    input_ = input;
    // Without the service no handler is registered and InputUpdater() returns at once, so
    // inputUsed keeps its last value.
    if (input) {
        input->onInputEvent(*this, [this](const engine::InputEvent&) { InputUpdater(); });
    }
}

void GameManager::start() {
    node().setEulerAngles({0, -90, 0});

    Level* level = Level::of(*this);
    engine::Node* canvas = level ? level->canvas() : nullptr;
    engine::Node* player = level ? level->player() : nullptr;
    playerUi = canvas;
    playerGo = player;
    // The player is switched on only if the canvas was found; without a canvas both nodes are left
    // as they are.
    if (canvas) {
        if (!canvas->activeSelf()) {
            canvas->setActive(true);
        }
        if (player && !player->activeSelf()) {
            player->setActive(true);
        }
    }

    inputUsed = InputUsed::Keyboard;
    if (debugingMode) {
        log().info("GameManager initialized.");
    }
    uiManager = level ? level->uiManager() : nullptr;
}

void GameManager::update() {
    // Cleared first, so the flag is true only if the walk below meets a live NPC. One destroyed
    // while watching the player drops out here without having to remove itself.
    playerSeen = false;
    forEachWhoSeesPlayer([this](engine::Node&) { playerSeen = true; });

    // Works as a one-shot request: the door is locked on the next update and the reference is
    // cleared, so later frames leave the lock alone. The reference is cleared even if the node has
    // no DoorManager.
    if (innRoomRented) {
        if (auto* door = innRoomRented->getComponent<DoorManager>()) {
            door->locked = true;
        }
        innRoomRented.reset();
    }
}

void GameManager::ResurrectionImmortality() {
    playerImmortal = true;
    if (uiManager && uiManager->ImmortalityHealthbar) {
        uiManager->ImmortalityHealthbar->setActive(true);
    }
    // The flag and the bar are set before the timer starts, so the immunity already holds when
    // this call returns.
    startSequence(ImmortalityTimer());
}

engine::Sequence GameManager::ImmortalityTimer() {
    co_await engine::waitSeconds(kImmortalitySeconds);
    playerImmortal = false;
    // Checked again after the wait, because the UI can disappear during those 4 seconds.
    if (uiManager && uiManager->ImmortalityHealthbar) {
        uiManager->ImmortalityHealthbar->setActive(false);
    }
}

void GameManager::InputUpdater() {
    const engine::Input* input = input_;
    if (!input) {
        return;
    }
    // A pressed controller button wins over the event being delivered: with button 3 down during a
    // key event, the result is XboxController. Events that are neither key nor mouse leave
    // inputUsed unchanged.
    for (int button = 0; button < kControllerButtons; ++button) {
        if (input->getJoystickButton(button)) {
            inputUsed = InputUsed::XboxController;
            return;
        }
    }
    // Keys and the mouse both count as the keyboard kind.
    const engine::InputEvent& event = input->currentEvent();
    if (event.isKey() || event.isMouse()) {
        inputUsed = InputUsed::Keyboard;
    }
}

void GameManager::addOnce(std::vector<engine::Ref<engine::Node>>& list, engine::Node& npc) {
    if (!holds(list, npc)) {
        list.emplace_back(npc);
    }
}

void GameManager::removeFrom(std::vector<engine::Ref<engine::Node>>& list,
                             const engine::Node& npc) {
    // Empty entries go along with the NPC asked for, so a removal also tidies the list. Removing
    // an NPC that is not listed is harmless.
    std::erase_if(list, [&npc](const engine::Ref<engine::Node>& entry) {
        return !entry || entry.get() == &npc;
    });
}

bool GameManager::holds(const std::vector<engine::Ref<engine::Node>>& list,
                        const engine::Node& npc) {
    // An empty entry yields null, which never equals the address of npc, so dead entries need no
    // separate test.
    return std::ranges::any_of(
        list, [&npc](const engine::Ref<engine::Node>& entry) { return entry.get() == &npc; });
}

void GameManager::walk(std::vector<engine::Ref<engine::Node>>& list,
                       const std::function<void(engine::Node&)>& visit) {
    // A node removed during the level (a courier that arrived) reads as empty: drop it first,
    // so a visit that changes the list meets only live entries.
    std::erase_if(list, [](const engine::Ref<engine::Node>& entry) { return !entry; });
    // The visits run over a copy, so a visit may add or remove NPCs without breaking the loop. An
    // NPC added meanwhile waits for the next walk, one taken off the list is still visited, and
    // one whose node is gone by its turn is skipped.
    const std::vector<engine::Ref<engine::Node>> live = list;
    for (const engine::Ref<engine::Node>& entry : live) {
        if (engine::Node* npc = entry.get()) {
            visit(*npc);
        }
    }
}

void GameManager::describe(engine::Schema<GameManager>& s) {
    s.field<&GameManager::playerState>()
        .field<&GameManager::uiManager>()
        .property("trackingQuestId", &GameManager::trackedQuest, &GameManager::trackQuest)
        .field<&GameManager::playerSeen>()
        .field<&GameManager::whoSeePlayer>()
        .runtime()
        .field<&GameManager::playerImmortal>()
        .field<&GameManager::playerPreDeath>()
        .field<&GameManager::currentOpponentFighting>()
        .field<&GameManager::playerOpponents>()
        .runtime()
        .field<&GameManager::allGameItems>()
        .field<&GameManager::inputUsed>()
        .field<&GameManager::debugingMode>()
        .field<&GameManager::lastTimeOpponentHit>()
        .field<&GameManager::innRoomRented>()
        .op("ResurrectionImmortality", &GameManager::ResurrectionImmortality)
        .op("InputUpdater", &GameManager::InputUpdater)
        .op("trackQuest", &GameManager::trackQuest)
        .op("untrack", &GameManager::untrack);
}

} // namespace game
