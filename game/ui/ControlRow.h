#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/Schema.h"

namespace engine {
class Button;
class Graphic;
class Text;
} // namespace engine

namespace game {

// One row of the controls screen: a control's name, its keyboard-and-mouse binding and its
// controller binding, each on a button that takes the next key or button, and the mark shown
// while the row is part of a conflict. The controls screen fills and wires the rows it copies.
class ControlRow final : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> keyboardButton;
    engine::Ref<engine::Text> keyboardText;
    engine::Ref<engine::Button> controllerButton;
    engine::Ref<engine::Text> controllerText;
    engine::Ref<engine::Graphic> conflictMark;

    // The row shows a conflict: its mark is drawn.
    bool marked() const;
    void setMarked(bool marked);

    static void describe(engine::Schema<ControlRow>& s);
};

} // namespace game
