/*
 * Adds `amount` to the stored float named by AddTo. A key press, polled in update(), can add again
 * and again, while a collision or trigger contact goes through takenOnce(), which also destroys
 * the node.
 */
#include "game/armoury/AddCoins.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/settings/Settings.h"

namespace game {

void AddCoins::validate(const AddCoins& coins, std::vector<std::string>& faults) {
    // The name matters only when KeyBoard is on, so an empty or unknown one passes otherwise.
    if (coins.KeyBoard && !engine::keyFromName(coins.keyboardKey)) {
        faults.push_back("keyboardKey \"" + coins.keyboardKey + "\" is no key's name");
    }
}

void AddCoins::start() {
    key = engine::keyFromName(keyboardKey);
    if (KeyBoard) {
        input = engine().requireService<engine::Input>(*this);
    }
}

void AddCoins::update() {
    // `input` stays null until start() has run with KeyBoard on.
    if (KeyBoard && input && key && input->getKeyDown(*key)) {
        add();
    }
}

void AddCoins::add() {
    settings().setFloat(AddTo, settings().getFloat(AddTo) + amount);
}

// A second contact in the frame it was taken finds it already going.
void AddCoins::takenOnce() {
    if (node().destroyPending()) {
        return;
    }
    add();
    node().destroy();
}

void AddCoins::onCollisionEnter(const engine::Collision&) {
    if (addOnCollision) {
        takenOnce();
    }
}

void AddCoins::onTriggerEnter(engine::Node&) {
    if (addOnTrigger) {
        takenOnce();
    }
}

} // namespace game
