#include "game/core/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "game/core/Level.h"
#include "game/quests/DoorManager.h"
#include "game/ui/UIManager.h"

namespace game {

namespace {
constexpr int kControllerButtons = 20;
constexpr float kImmortalitySeconds = 4;
} // namespace

void GameManager::awake() {
    engine::Input* input = engine().requireService<engine::Input>(*this);
    input_ = input;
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
    playerSeen = !whoSeePlayer.empty();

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
    startSequence(ImmortalityTimer());
}

engine::Sequence GameManager::ImmortalityTimer() {
    co_await engine::waitSeconds(kImmortalitySeconds);
    playerImmortal = false;
    if (uiManager && uiManager->ImmortalityHealthbar) {
        uiManager->ImmortalityHealthbar->setActive(false);
    }
}

void GameManager::InputUpdater() {
    const engine::Input* input = input_;
    if (!input) {
        return;
    }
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

void GameManager::describe(engine::Schema<GameManager>& s) {
    s.field<&GameManager::playerState>()
        .field<&GameManager::uiManager>()
        .field<&GameManager::trackingQuestId>()
        .field<&GameManager::playerSeen>()
        .field<&GameManager::whoSeePlayer>()
        .field<&GameManager::playerImmortal>()
        .field<&GameManager::playerPreDeath>()
        .field<&GameManager::currentOpponentFighting>()
        .field<&GameManager::playerOpponents>()
        .field<&GameManager::allGameItems>()
        .field<&GameManager::inputUsed>()
        .field<&GameManager::debugingMode>()
        .field<&GameManager::lastTimeOpponentHit>()
        .field<&GameManager::innRoomRented>()
        .op("ResurrectionImmortality", &GameManager::ResurrectionImmortality)
        .op("InputUpdater", &GameManager::InputUpdater);
}

} // namespace game
