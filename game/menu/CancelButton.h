#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Input;
class UiSystem;
} // namespace engine

namespace game {

// The button a screen's "back" is: Escape and the controller's B press it while it shows, as a
// click would. A back the widgets take (Escape that ends the editing of a text field, a key
// being captured) is theirs alone.
class CancelButton final : public engine::Component {
public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<CancelButton>&) {}

private:
    const engine::Input* input_ = nullptr;
    const engine::UiSystem* ui_ = nullptr;
};

} // namespace game
