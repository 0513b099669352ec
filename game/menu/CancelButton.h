#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Input;
class UiSystem;
} // namespace engine

namespace game {

// The button a screen's "back" is: Escape and the controller's B press it while it shows, as a
// click would. Escape that ends the editing of a text field is the field's alone.
class CancelButton final : public engine::Component {
public:
    void start() override;
    void update() override;

    static void describe(engine::Schema<CancelButton>&) {}

private:
    bool editingText() const;

    const engine::Input* input_ = nullptr;
    const engine::UiSystem* ui_ = nullptr;
    bool editing_ = false;
};

} // namespace game
