#pragma once

#include "engine/core/Component.h"
#include "engine/input/Key.h"
#include "engine/reflect/Schema.h"
#include "game/core/StoredKeys.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Input;
}

namespace game {

// Adds coins to a stored balance: on a key (for trying the armoury out), or once when touched
// (a coin in a level), after which it is gone.
class AddCoins final : public engine::Component {
public:
    // The stored key of the balance (a float).
    std::string AddTo{keys::kCoins};
    // A key name as the bindings write it ("C", "F5").
    std::string keyboardKey;
    float amount = 1;
    bool addOnCollision = false;
    bool addOnTrigger = false;
    bool KeyBoard = false;

    void start() override;
    void update() override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onTriggerEnter(engine::Node& other) override;

    static void describe(engine::Schema<AddCoins>& s) {
        s.field<&AddCoins::AddTo>()
            .field<&AddCoins::keyboardKey>()
            .field<&AddCoins::amount>()
            .field<&AddCoins::addOnCollision>()
            .field<&AddCoins::addOnTrigger>()
            .field<&AddCoins::KeyBoard>();
    }
    static void validate(const AddCoins& coins, std::vector<std::string>& faults);

private:
    void add();
    void takenOnce();

    engine::Input* input = nullptr;
    std::optional<engine::Key> key;
};

} // namespace game
