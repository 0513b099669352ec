#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Input;
} // namespace engine

namespace game {

// Walks its node about on the keys W, S, A and D, cross-fading its simple animation between
// "Walking" and "Idle".
class SimpleMove final : public engine::Component {
public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<SimpleMove>& /*s*/) {}

private:
    engine::Input* input_ = nullptr;
};

} // namespace game
